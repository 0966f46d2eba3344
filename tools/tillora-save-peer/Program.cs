// Checks the game's save files against the runtime that defines their format.
//   write DIR          writes the sample saves as DIR/player_full.tillora and DIR/narrative_full.tm
//                      (C++ test fixtures)
//   verify FILE        reads a save the C++ writer made (".tillora" or ".tm"), compares it with its
//                      sample (tables in enumeration order) and writes it again to compare the bytes
//   bench-tm COUNT RUNS  times the runtime writing and reading a narrative save of COUNT history lines
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

static class Program
{
    static byte[] Serialize(object graph)
    {
        using (var ms = new MemoryStream())
        {
            new BinaryFormatter().Serialize(ms, graph);
            return ms.ToArray();
        }
    }

    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write")
        {
            Directory.CreateDirectory(args[1]);
            File.WriteAllBytes(Path.Combine(args[1], "player_full.tillora"), Serialize(Sample.Full()));
            File.WriteAllBytes(Path.Combine(args[1], "narrative_full.tm"), Serialize(NarrativeSample.Full()));
            Console.WriteLine("wrote player_full.tillora, narrative_full.tm");
            return 0;
        }
        if (args.Length == 2 && args[0] == "verify") return Verify(args[1]);
        if (args.Length == 3 && args[0] == "bench-tm") return BenchNarrative(int.Parse(args[1]), int.Parse(args[2]));
        Console.Error.WriteLine("usage: write DIR | verify FILE | bench-tm COUNT RUNS");
        return 2;
    }

    static int Verify(string file)
    {
        byte[] ours = File.ReadAllBytes(file);
        object read;
        using (var ms = new MemoryStream(ours)) read = new BinaryFormatter().Deserialize(ms);
        var diffs = new List<string>();
        if (file.EndsWith(".tm")) Compare(NarrativeSample.Full(), read, "NarrativeData", diffs);
        else Compare(Sample.Full(), read, "PlayerData", diffs);
        foreach (string d in diffs) Console.WriteLine("  " + d);
        byte[] again = Serialize(read);
        bool same = StructuralComparisons.StructuralEqualityComparer.Equals(ours, again);
        Console.WriteLine((diffs.Count == 0 ? "ok   " : "FAIL ") + file + " (" + ours.Length + " bytes; written again by the runtime: " +
                          (same ? "same bytes" : "different bytes, " + again.Length) + ")");
        return diffs.Count == 0 ? 0 : 1;
    }

    static int BenchNarrative(int count, int runs)
    {
        object graph = NarrativeSample.History(count);
        byte[] bytes = Serialize(graph);
        using (var ms = new MemoryStream(bytes)) new BinaryFormatter().Deserialize(ms);   // warm up
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < runs; i++) Serialize(graph);
        double writeMs = sw.Elapsed.TotalMilliseconds / runs;
        sw.Restart();
        for (int i = 0; i < runs; i++)
            using (var ms = new MemoryStream(bytes)) new BinaryFormatter().Deserialize(ms);
        double readMs = sw.Elapsed.TotalMilliseconds / runs;
        Console.WriteLine("history {0} lines, stream {1} bytes, write {2:F2} ms, read {3:F2} ms (mean of {4})", count, bytes.Length, writeMs, readMs, runs);
        return 0;
    }

    // Field by field; lists element by element; tables in enumeration order.
    static void Compare(object want, object got, string path, List<string> diffs)
    {
        if (want == null || got == null)
        {
            if (want != got) diffs.Add(path + ": " + (want ?? "null") + " != " + (got ?? "null"));
            return;
        }
        Type t = want.GetType();
        if (t != got.GetType()) { diffs.Add(path + ": type " + t + " != " + got.GetType()); return; }
        if (t.IsPrimitive || t.IsEnum || t == typeof(string))
        {
            if (!want.Equals(got)) diffs.Add(path + ": " + want + " != " + got);
            return;
        }
        if (t == typeof(DateTime))
        {
            var a = (DateTime)want; var b = (DateTime)got;
            if (a.Ticks != b.Ticks || a.Kind != b.Kind) diffs.Add(path + ": " + a.Ticks + "/" + a.Kind + " != " + b.Ticks + "/" + b.Kind);
            return;
        }
        if (want is IList && !(want is Array && t.GetElementType().IsPrimitive))
        {
            var a = (IList)want; var b = (IList)got;
            if (a.Count != b.Count) { diffs.Add(path + ": " + a.Count + " items != " + b.Count); return; }
            for (int i = 0; i < a.Count; i++) Compare(a[i], b[i], path + "[" + i + "]", diffs);
            return;
        }
        if (want is IDictionary)
        {
            var a = new List<DictionaryEntry>(); foreach (DictionaryEntry e in (IDictionary)want) a.Add(e);
            var b = new List<DictionaryEntry>(); foreach (DictionaryEntry e in (IDictionary)got) b.Add(e);
            if (a.Count != b.Count) { diffs.Add(path + ": " + a.Count + " entries != " + b.Count); return; }
            for (int i = 0; i < a.Count; i++)
            {
                Compare(a[i].Key, b[i].Key, path + ".key#" + i, diffs);
                Compare(a[i].Value, b[i].Value, path + "[" + a[i].Key + "]", diffs);
            }
            return;
        }
        foreach (FieldInfo f in t.GetFields(BindingFlags.Instance | BindingFlags.Public))
            Compare(f.GetValue(want), f.GetValue(got), path + "." + f.Name, diffs);
    }
}

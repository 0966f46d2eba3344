// Peer of the C++ save-stream codec on the runtime that defines the format.
//   write DIR         writes the sample streams (the C++ tests' fixtures)
//   verify DIR        reads the streams the C++ writer put in DIR, compares them with the samples
//                     and writes them again to compare the bytes
//   bench COUNT RUNS  times writing and reading the benchmark graph
using System;
using System.Collections;
using System.Collections.Generic;
using System.Diagnostics;
using System.IO;
using System.Reflection;
using System.Runtime.CompilerServices;
using System.Runtime.Serialization.Formatters.Binary;

[assembly: AssemblyVersion("1.0.0.0")]

static class Program
{
    static readonly Dictionary<string, Func<object>> Streams = new Dictionary<string, Func<object>>
    {
        { "player.bin", () => Samples.Player() },
        { "player_many.bin", () => Samples.PlayerMany() },
        { "narrative.bin", () => Samples.Narrative() },
        { "features.bin", () => Samples.Features() },
    };

    // Checked when present, not committed: the benchmark graph of 10,000 records.
    static readonly Dictionary<string, Func<object>> LargeStreams = new Dictionary<string, Func<object>>
    {
        { "bench.bin", () => Samples.PlayerBench(10000) },
    };

    static byte[] Serialize(object graph)
    {
        using (var ms = new MemoryStream())
        {
            new BinaryFormatter().Serialize(ms, graph);
            return ms.ToArray();
        }
    }

    static object Deserialize(byte[] bytes)
    {
        using (var ms = new MemoryStream(bytes)) return new BinaryFormatter().Deserialize(ms);
    }

    static int Main(string[] args)
    {
        if (args.Length == 2 && args[0] == "write") return Write(args[1]);
        if (args.Length == 2 && args[0] == "verify") return Verify(args[1]);
        if (args.Length == 3 && args[0] == "bench") return Bench(int.Parse(args[1]), int.Parse(args[2]));
        Console.Error.WriteLine("usage: write DIR | verify DIR | bench COUNT RUNS");
        return 2;
    }

    static int Write(string dir)
    {
        Directory.CreateDirectory(dir);
        foreach (var s in Streams)
        {
            File.WriteAllBytes(Path.Combine(dir, s.Key), Serialize(s.Value()));
            Console.WriteLine("wrote " + s.Key);
        }
        return 0;
    }

    static int Verify(string dir)
    {
        int failed = 0, checkedCount = 0;
        var all = new List<KeyValuePair<string, Func<object>>>(Streams);
        all.AddRange(LargeStreams);
        foreach (var s in all)
        {
            string path = Path.Combine(dir, s.Key);
            if (!File.Exists(path)) continue;
            checkedCount++;
            byte[] ours = File.ReadAllBytes(path);
            var diffs = new List<string>();
            object read;
            try
            {
                read = Deserialize(ours);
            }
            catch (Exception e)
            {
                Console.WriteLine("FAIL " + s.Key + ": the runtime cannot read it: " + e.Message);
                failed++;
                continue;
            }
            Compare(s.Value(), read, s.Key, diffs, new HashSet<object>(new Identity()));
            if (read is NrbfPeer.FeatureRoot)
            {
                var f = (NrbfPeer.FeatureRoot)read;
                if (!ReferenceEquals(f.first.next.next, f.first)) diffs.Add("cycle first -> second -> first is broken");
                if (!ReferenceEquals(f.nodes[301], f.second)) diffs.Add("nodes[301] is not the shared second node");
            }
            byte[] again = Serialize(read);
            bool same = StructuralComparisons.StructuralEqualityComparer.Equals(ours, again);
            foreach (string d in diffs) Console.WriteLine("  " + d);
            Console.WriteLine((diffs.Count == 0 ? "ok   " : "FAIL ") + s.Key + " (" + ours.Length + " bytes; written again by the runtime: " +
                              (same ? "same bytes" : "different bytes, " + again.Length) + ")");
            if (diffs.Count > 0) failed++;
        }
        Console.WriteLine(checkedCount + " streams checked, " + failed + " failed");
        return failed == 0 && checkedCount > 0 ? 0 : 1;
    }

    static int Bench(int count, int runs)
    {
        object graph = Samples.PlayerBench(count);
        byte[] bytes = Serialize(graph);
        Deserialize(bytes);   // warm up
        var sw = Stopwatch.StartNew();
        for (int i = 0; i < runs; i++) Serialize(graph);
        double writeMs = sw.Elapsed.TotalMilliseconds / runs;
        sw.Restart();
        for (int i = 0; i < runs; i++) Deserialize(bytes);
        double readMs = sw.Elapsed.TotalMilliseconds / runs;
        Console.WriteLine("entries {0}, stream {1} bytes, write {2:F2} ms, read {3:F2} ms (mean of {4})", count, bytes.Length, writeMs, readMs, runs);
        return 0;
    }

    sealed class Identity : IEqualityComparer<object>
    {
        public new bool Equals(object a, object b) { return ReferenceEquals(a, b); }
        public int GetHashCode(object o) { return RuntimeHelpers.GetHashCode(o); }
    }

    // Field-by-field comparison; dictionaries and lists in enumeration order.
    static void Compare(object want, object got, string path, List<string> diffs, HashSet<object> seen)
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
        if (!t.IsValueType && !seen.Add(want)) return;
        if (want is IDictionary)
        {
            var a = new List<DictionaryEntry>(); foreach (DictionaryEntry e in (IDictionary)want) a.Add(e);
            var b = new List<DictionaryEntry>(); foreach (DictionaryEntry e in (IDictionary)got) b.Add(e);
            if (a.Count != b.Count) { diffs.Add(path + ": " + a.Count + " entries != " + b.Count); return; }
            for (int i = 0; i < a.Count; i++)
            {
                Compare(a[i].Key, b[i].Key, path + ".key#" + i, diffs, seen);
                Compare(a[i].Value, b[i].Value, path + "[" + a[i].Key + "]", diffs, seen);
            }
            return;
        }
        if (want is IList)
        {
            var a = (IList)want; var b = (IList)got;
            if (a.Count != b.Count) { diffs.Add(path + ": " + a.Count + " elements != " + b.Count); return; }
            for (int i = 0; i < a.Count; i++) Compare(a[i], b[i], path + "[" + i + "]", diffs, seen);
            return;
        }
        foreach (FieldInfo f in t.GetFields(BindingFlags.Instance | BindingFlags.Public))
            Compare(f.GetValue(want), f.GetValue(got), path + "." + f.Name, diffs, seen);
    }
}

// Checks the game's save files against the runtime that defines their format.
//   write DIR     writes the sample save as DIR/player_full.tillora (a C++ test fixture)
//   verify FILE   reads a save the C++ writer made, compares it with the sample (tables in
//                 enumeration order) and writes it again to compare the bytes
using System;
using System.Collections;
using System.Collections.Generic;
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
            Console.WriteLine("wrote player_full.tillora");
            return 0;
        }
        if (args.Length == 2 && args[0] == "verify") return Verify(args[1]);
        Console.Error.WriteLine("usage: write DIR | verify FILE");
        return 2;
    }

    static int Verify(string file)
    {
        byte[] ours = File.ReadAllBytes(file);
        object read;
        using (var ms = new MemoryStream(ours)) read = new BinaryFormatter().Deserialize(ms);
        var diffs = new List<string>();
        Compare(Sample.Full(), read, "PlayerData", diffs);
        foreach (string d in diffs) Console.WriteLine("  " + d);
        byte[] again = Serialize(read);
        bool same = StructuralComparisons.StructuralEqualityComparer.Equals(ours, again);
        Console.WriteLine((diffs.Count == 0 ? "ok   " : "FAIL ") + file + " (" + ours.Length + " bytes; written again by the runtime: " +
                          (same ? "same bytes" : "different bytes, " + again.Length) + ")");
        return diffs.Count == 0 ? 0 : 1;
    }

    // Field by field; tables in enumeration order.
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

// Sample graphs. The C++ tests build the same graphs by the same steps (tests/tillora/core/fixtures/
// PeerSamples.cpp, tests/platform/serialization/fixtures/NarrativeModel.h);
// equal texts are one instance here, as the C++ writer shares equal texts.
using System;
using System.Collections.Generic;
using Tillora;
using Talemoot;
using NrbfPeer;

static class Samples
{
    public static readonly DateTime SaveTime =
        new DateTime(2024, 3, 5, 14, 30, 15, DateTimeKind.Local).AddTicks(1234567);

    static InventoryItemData Item(string id, int q, float d, string uid)
    {
        return new InventoryItemData(id, q, d, uid);
    }

    static PlayerCharacterData NewPlayer(int id)
    {
        return new PlayerCharacterData(id);   // empty tables
    }

    // Empty tables and the model's defaults: no scene, day 1 at 6 o'clock, full volumes.
    public static PlayerData NewPlayerData(string filename)
    {
        return new PlayerData(filename, "0.1.0", SaveTime);
    }

    public static PlayerData Player()
    {
        PlayerData p = NewPlayerData("farm_one");
        p.world_seed = 12345; p.current_scene = "Farm"; p.current_entry_index = 2; p.day = 3; p.day_time = 5.5f;
        p.play_time = 1234.25f; p.new_day = false; p.master_volume = 0.8f; p.music_volume = 0.5f;

        PlayerCharacterData p0 = NewPlayer(0);
        p0.position = new Vector3Data(1.5f, 0f, -2.25f); p0.gold = 150; p0.xp = 42;
        p0.attributes[AttributeType.Health] = 80f;
        p0.attributes[AttributeType.Hunger] = 55.5f;
        p0.attributes[AttributeType.Energy] = 100f;
        p0.timed_bonus_effects[BonusType.SpeedBoost] = new TimedBonusData { bonus = BonusType.SpeedBoost, time = 2.5f, value = 1.2f };
        p0.crafted_count["axe"] = 2; p0.crafted_count["hoe"] = 1;
        p0.unlocked_ids["axe"] = true; p0.unlocked_ids["fence"] = true;
        p0.pets["petUid01"] = new PlayerPetData { pet_id = "dog", uid = "petUid01" };
        p.player_characters[0] = p0;
        p.player_characters[1] = NewPlayer(1);

        string main = "player_" + 0, equip = "player_equip_" + 0;
        var inv = new InventoryData(InventoryType.Inventory, main) { size = 20 };
        inv.items[0] = Item("wood", 12, 100f, "stackA");
        inv.items[3] = Item("stone", 5, 100f, "stackB");
        inv.items.Remove(0);
        inv.items[7] = Item("wood", 2, 90f, "stackC");
        p.inventories[main] = inv;
        var eq = new InventoryData(InventoryType.Equipment, equip);
        eq.items[10] = Item("hat", 1, 50.5f, "hatUid");
        p.inventories[equip] = eq;
        p.inventories["chest01"] = new InventoryData(InventoryType.Storage, "chest01");

        // Removals disturb the order: e and f take the slots of d and b.
        p.unique_ids["a"] = 1; p.unique_ids["b"] = 2; p.unique_ids["c"] = 3; p.unique_ids["d"] = 4;
        p.unique_ids.Remove("b"); p.unique_ids.Remove("d");
        p.unique_ids["e"] = 5; p.unique_ids["f"] = 6; p.unique_ids["a"] = 10;

        p.unique_floats["tree01_grow_time"] = 3.75f;
        p.unique_strings["sign01"] = "Welcome"; p.unique_strings["sign02"] = "Welcome";
        for (int i = 0; i < 40; i++) p.removed_objects["rock" + i.ToString("00")] = 1;
        for (int i = 0; i < 40; i += 7) p.removed_objects.Remove("rock" + i.ToString("00"));
        p.removed_objects["rock99"] = 1;
        p.hidden_objects["bush01"] = 1; p.hidden_objects["bush02"] = 0;

        p.dropped_items["dropUid1"] = new DroppedItemData { uid = "dropUid1", item_id = "wood", scene = "Farm", pos = new Vector3Data(1f, 2f, 3f), quantity = 3, durability = 0f };
        var turn = new QuaternionData(0f, 0.70710677f, 0f, 0.70710677f);
        p.built_constructions["fence01"] = new BuiltConstructionData { uid = "fence01", construction_id = "fence", scene = "Farm", pos = new Vector3Data(4f, 0f, 4f), rot = turn, durability = 75f };
        p.sowed_plants["plant01"] = new SowedPlantData { uid = "plant01", plant_id = "carrot", scene = "Farm", pos = new Vector3Data(-1f, 0f, 2f), rot = new QuaternionData(0f, 0f, 0f, 1f), growth_stage = 2 };
        p.trained_characters["cow01"] = new TrainedCharacterData { uid = "cow01", character_id = "cow", scene = "Barn", pos = new Vector3Data(0.5f, 0f, 0.5f), rot = turn };
        p.spawned_objects["spawn01"] = new SpawnedData { id = "berry_spawn", uid = "spawn01", scene = "Forest", pos = new Vector3Data(10f, 1f, -3f), rot = turn, scale = 1.25f };
        p.spawned_objects.Remove("spawn01");
        p.scene_objects["npc01"] = new SceneObjectData { uid = "npc01", scene = "Farm", pos = new Vector3Data(2f, 0f, 2f), rot = new QuaternionData(0f, 0f, 0f, 1f) };
        p.world_regrowth["tree05"] = new RegrowthData { data_id = "oak", uid = "tree05", scene = "Forest", pos = new Vector3Data(7f, 0f, 7f), rot = turn, layer = 9, scale = 1.1f, time = 12.5f, probability = 0.75f };
        return p;
    }

    // Many entries: the bucket count grows through the runtime's primes, with reused slots.
    public static PlayerData PlayerMany()
    {
        PlayerData p = NewPlayerData("many");
        for (int i = 0; i < 2500; i++) p.unique_ids["k" + i.ToString("0000")] = i;
        for (int i = 0; i < 2500; i += 8) p.unique_ids.Remove("k" + i.ToString("0000"));
        for (int i = 0; i < 100; i++) p.unique_ids["n" + i.ToString("000")] = -i;
        return p;
    }

    // The benchmark's graph: entries keyed by uid, each a record with texts and a position.
    public static PlayerData PlayerBench(int count)
    {
        PlayerData p = NewPlayerData("bench");
        for (int i = 0; i < count; i++)
        {
            string uid = "drop" + i.ToString("00000");
            p.dropped_items[uid] = new DroppedItemData { uid = uid, item_id = "wood", scene = "Farm", pos = new Vector3Data(i, 0.5f, -i), quantity = i % 50, durability = i * 0.25f };
        }
        for (int i = 0; i < count; i++) p.unique_ids["count" + i.ToString("00000")] = i;
        return p;
    }

    public static NarrativeData Narrative()
    {
        var n = new NarrativeData
        {
            filename = "farm_one", version = null, last_save = SaveTime,
            dialogue_history = new List<DialogueMessageData>(),
            trigger_counts = new Dictionary<string, int>(), quests_status = new Dictionary<string, int>(),
            quests_progress = new Dictionary<string, int>(), custom_values_int = new Dictionary<string, int>(),
            custom_values_float = new Dictionary<string, float>(), custom_values_str = new Dictionary<string, string>(),
            actor_values = new Dictionary<string, int>(),
        };
        n.dialogue_history.Add(new DialogueMessageData("npc_mayor", "Mayor", "Welcome to the farm!"));
        n.dialogue_history.Add(null);
        n.dialogue_history.Add(new DialogueMessageData("player", "You", "Thanks, Mayor"));
        n.dialogue_history.Add(new DialogueMessageData("npc_mayor", "Mayor", "Welcome to the farm!"));
        n.dialogue_history.Add(new DialogueMessageData("npc_smith", "", ""));
        n.trigger_counts["intro"] = 1; n.trigger_counts["harvest"] = 3;
        n.quests_status["q1"] = 2; n.quests_status["q2"] = 1; n.quests_status["q3"] = 3;
        n.quests_progress["q1-wood"] = 4; n.quests_progress["q2-stone"] = 1;
        n.quests_progress.Remove("q2-stone"); n.quests_progress["q2-fish"] = 2; n.quests_progress["q1-wood"] = 5;
        n.custom_values_int["gates"] = 2;
        n.custom_values_float["mood"] = 0.5f;
        n.custom_values_str["farm_name"] = "Sunny Acres"; n.custom_values_str["dog_name"] = "Rex";
        return n;
    }

    public static FeatureRoot Features()
    {
        var first = new FeatureNode { name = "first", at = new FeaturePoint(1f, 2f) };
        var second = new FeatureNode { name = "second", at = new FeaturePoint(-1f, 0.5f) };
        first.next = second;
        second.next = first;
        var r = new FeatureRoot
        {
            big = -9000000000L, ratio = 0.1, flag = true, boxed = 42,
            numbers = new int[] { 1, -2, 3 },
            names = new string[] { "a", null, "a" },
            mixed = new object[] { 1, "b", null, null, 2.5, second, 7L, true },
            first = first, second = second,
            nodes = new List<FeatureNode>(),
            by_name = new Dictionary<string, FeatureNode>(),
            points = new FeaturePoint[] { new FeaturePoint(1f, 2f), new FeaturePoint(3f, 4f) },
            utc = new DateTime(2001, 2, 3, 4, 5, 6, DateTimeKind.Utc),
            unspecified = new DateTime(1999, 12, 31, 23, 59, 59),
            nothing = null,
        };
        r.nodes.Add(first);
        for (int i = 0; i < 300; i++) r.nodes.Add(null);
        r.nodes.Add(second);
        r.by_name["first"] = first;
        r.by_name["second"] = second;
        return r;
    }
}

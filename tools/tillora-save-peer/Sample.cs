// The sample save. The C++ tests build the same data through the game's own operations
// (tests/tillora/core/fixtures/SampleSave.cpp); each line here is the table step that the
// operation named beside it takes. Equal texts are one instance, as the C++ writer shares them.
using System;
using System.Collections.Generic;
using Tillora;

static class Sample
{
    public static readonly DateTime SaveTime = new DateTime(2024, 6, 1, 9, 15, 30, DateTimeKind.Local).AddTicks(4321);

    static QuaternionData Turn() { return new QuaternionData(0f, 0.70710677f, 0f, 0.70710677f); }

    public static PlayerData Full()
    {
        var p = new PlayerData("farm_two", "0.1.0", SaveTime);
        p.world_seed = 777; p.current_scene = "Meadow"; p.current_entry_index = -1; p.day = 4; p.day_time = 21.75f;
        p.play_time = 5400.5f; p.new_day = false; p.master_volume = 0.9f; p.music_volume = 0.4f; p.sfx_volume = 0.6f;

        var p0 = new PlayerCharacterData(0);
        p.player_characters[0] = p0;                                   // GetPlayerCharacter(0)
        p.player_characters[1] = new PlayerCharacterData(1);           // GetPlayerCharacter(1)
        p0.position = new Vector3Data(3.5f, 0.25f, -7f); p0.gold = 320; p0.xp = 1500;
        p0.attributes[AttributeType.Health] = 80f;                     // SetAttributeValue
        p0.attributes[AttributeType.Energy] = 40f;
        p0.attributes[AttributeType.Thirst] = 65f;
        p0.attributes.Remove(AttributeType.Health);
        p0.attributes[AttributeType.Hunger] = 12.5f;                   // takes Health's place
        p0.timed_bonus_effects[BonusType.SpeedBoost] = new TimedBonusData { bonus = BonusType.SpeedBoost, time = 2f, value = 1.5f };
        p0.timed_bonus_effects[BonusType.ArmorBoost] = new TimedBonusData { bonus = BonusType.ArmorBoost, time = 5f, value = 3f };
        p0.timed_bonus_effects.Remove(BonusType.SpeedBoost);           // RemoveTimedBonus
        p0.timed_bonus_effects[BonusType.ColdResist] = new TimedBonusData { bonus = BonusType.ColdResist, time = 1f, value = 6f };
        p0.crafted_count["axe"] = 2;                                   // AddCraftCount("axe", 2)
        p0.crafted_count["hoe"] = 1;
        p0.crafted_count["torch"] = 3;
        p0.crafted_count.Remove("axe");                                // AddCraftCount("axe", -2)
        p0.crafted_count["rope"] = 4;
        p0.kill_count["wolf"] = 1;                                     // AddKillCount("wolf", 1)
        p0.kill_count["wolf"] = 3;                                     // AddKillCount("wolf", 2)
        p0.unlocked_ids["axe"] = true;                                 // UnlockID
        p0.unlocked_ids["boat"] = true;
        p0.unlocked_ids.Remove("axe");                                 // RemoveUnlockedID
        p0.unlocked_ids["fence"] = true;
        p0.pets["petA"] = new PlayerPetData { pet_id = "dog", uid = "petA" };   // AddPet
        p0.pets["petB"] = new PlayerPetData { pet_id = "cat", uid = "petB" };

        var inv = new InventoryData(InventoryType.Inventory, "player_0");
        p.inventories["player_0"] = inv;                               // GetInventory(Inventory, 0)
        inv.size = 24;
        inv.items[5] = new InventoryItemData("wood", 10, 0f, "");      // AddItemAt
        inv.items[0] = new InventoryItemData("apple", 3, 12.5f, "uidApple");
        inv.items.Remove(5);                                           // RemoveItemAt(5, 10)
        inv.items[2] = new InventoryItemData("stone", 7, 0f, "");      // takes slot 5's place
        inv.items[0] = new InventoryItemData("apple", 4, 10.5f, "uidApple2");   // AddItemAt merging 1 at 4.5
        var equip = new InventoryData(InventoryType.Equipment, "player_equip_0");
        p.inventories["player_equip_0"] = equip;                       // GetEquipInventory(Equipment, 0)
        equip.items[10] = new InventoryItemData("sword", 1, 45f, "uidSword");   // EquipItem(Hand)
        equip.items[50] = new InventoryItemData("bag", 1, 0f, "uidBag");        // EquipItem(Backpack)
        var bag = new InventoryData(InventoryType.Bag, "uidBag");
        p.inventories["uidBag"] = bag;
        bag.size = 8;
        bag.items[1] = new InventoryItemData("rope", 2, 0f, "");
        p.inventories["chest_01"] = new InventoryData(InventoryType.Storage, "chest_01");

        p.unique_ids["tree_01_hp"] = 3;                                // SetCustomInt
        p.unique_ids["chest_01_count"] = 7;
        p.unique_ids["gate_02_state"] = 1;
        p.unique_ids.Remove("tree_01_hp");                             // RemoveCustomInt
        p.unique_ids["rock_05_hp"] = 9;
        p.unique_floats["plant_03_water"] = 12.25f;
        p.unique_floats["animal_04_eat_time"] = 53.5f;
        p.unique_strings["sign_01_text"] = "Welcome to the farm";
        p.unique_strings["note_02_text"] = "Grüße, ünd 日本";
        p.removed_objects["rock_07"] = 1;                              // RemoveObject
        p.hidden_objects["gate_01"] = 1;                               // HideObject
        p.hidden_objects["gate_02"] = 0;                               // ShowObject

        p.dropped_items.Remove("drop_01");                             // AddDroppedItem(..., "drop_01")
        p.dropped_items["drop_01"] = new DroppedItemData
        {
            uid = "drop_01", item_id = "apple", scene = "Meadow", pos = new Vector3Data(1f, 0f, 2f), quantity = 2, durability = 12.5f,
        };
        p.built_constructions["build_01"] = new BuiltConstructionData
        {
            uid = "build_01", construction_id = "campfire", scene = "Meadow", pos = new Vector3Data(-4f, 0f, 6.5f), rot = Turn(),
            durability = 80f,
        };
        p.sowed_plants["plant_03"] = new SowedPlantData
        {
            uid = "plant_03", plant_id = "carrot", scene = "Meadow", pos = new Vector3Data(2f, 0f, 2f), rot = Turn(), growth_stage = 2,
        };
        p.trained_characters["char_01"] = new TrainedCharacterData
        {
            uid = "char_01", character_id = "chicken", scene = "Meadow", pos = new Vector3Data(0.5f, 0f, 9f), rot = Turn(),
        };
        p.spawned_objects["spawn_01"] = new SpawnedData
        {
            id = "berry_bush", uid = "spawn_01", scene = "Forest", pos = new Vector3Data(10f, 1f, 10f), rot = Turn(), scale = 1.25f,
        };
        p.scene_objects["npc_01"] = new SceneObjectData                // GetOrCreateSceneObject, then SetCharacterPosition
        {
            uid = "npc_01", scene = "Village", pos = new Vector3Data(7f, 0f, -3f), rot = Turn(),
        };
        p.world_regrowth["regrow_01"] = new RegrowthData              // AddWorldRegrowth
        {
            data_id = "tree", uid = "regrow_01", scene = "Forest", pos = new Vector3Data(12f, 0f, -8f), rot = Turn(), layer = 9,
            scale = 1f, time = 48f, probability = 0.75f,
        };
        return p;
    }
}

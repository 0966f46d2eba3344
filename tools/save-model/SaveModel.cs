// The save classes of the game as the runtime sees them: same full names, same fields in the same
// order as the C++ declarations in tillora/core. Keep in step with them. Both peers build it
// (tools/nrbf-peer, tools/tillora-save-peer).
using System;
using System.Collections.Generic;

namespace Tillora
{
    public enum InventoryType { None = 0, Inventory = 5, Equipment = 10, Storage = 15, Bag = 20 }

    public enum AttributeType
    {
        None = 0, Health = 2, Energy = 3, Happiness = 4, Hunger = 6, Thirst = 8, Heat = 10,
        Attribute5 = 50, Attribute6 = 60, Attribute7 = 70, Attribute8 = 80, Attribute9 = 90,
    }

    public enum BonusType
    {
        None = 0, SpeedBoost = 5, AttackBoost = 7, ArmorBoost = 8, HealthUp = 10, HungerUp = 11, ThirstUp = 12,
        HappyUp = 13, EnergyUp = 14, Invulnerable = 20, ColdResist = 30,
    }

    [Serializable]
    public struct Vector3Data
    {
        public float x, y, z;
        public Vector3Data(float x, float y, float z) { this.x = x; this.y = y; this.z = z; }
    }

    [Serializable]
    public struct QuaternionData
    {
        public float x, y, z, w;
        public QuaternionData(float x, float y, float z, float w) { this.x = x; this.y = y; this.z = z; this.w = w; }
    }

    [Serializable]
    public class InventoryItemData
    {
        public string item_id;
        public int quantity;
        public float durability;
        public string uid;
        public InventoryItemData(string item_id, int quantity, float durability, string uid)
        {
            this.item_id = item_id; this.quantity = quantity; this.durability = durability; this.uid = uid;
        }
    }

    [Serializable]
    public class InventoryData
    {
        public Dictionary<int, InventoryItemData> items = new Dictionary<int, InventoryItemData>();
        public InventoryType type;
        public string uid;
        public int size = 99;
        public InventoryData(InventoryType type, string uid) { this.type = type; this.uid = uid; }
    }

    [Serializable]
    public class TimedBonusData
    {
        public BonusType bonus;
        public float time;
        public float value;
    }

    [Serializable]
    public class PlayerPetData
    {
        public string pet_id;
        public string uid;
    }

    [Serializable]
    public class PlayerCharacterData
    {
        public int player_id;
        public Vector3Data position;
        public int gold;
        public int xp;
        public Dictionary<AttributeType, float> attributes = new Dictionary<AttributeType, float>();
        public Dictionary<BonusType, TimedBonusData> timed_bonus_effects = new Dictionary<BonusType, TimedBonusData>();
        public Dictionary<string, int> crafted_count = new Dictionary<string, int>();
        public Dictionary<string, int> kill_count = new Dictionary<string, int>();
        public Dictionary<string, bool> unlocked_ids = new Dictionary<string, bool>();
        public Dictionary<string, PlayerPetData> pets = new Dictionary<string, PlayerPetData>();
        public PlayerCharacterData(int player_id) { this.player_id = player_id; }
    }

    [Serializable]
    public class DroppedItemData
    {
        public string uid;
        public string item_id;
        public string scene;
        public Vector3Data pos;
        public int quantity;
        public float durability;
    }

    [Serializable]
    public class BuiltConstructionData
    {
        public string uid;
        public string construction_id;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
        public float durability;
    }

    [Serializable]
    public class SowedPlantData
    {
        public string uid;
        public string plant_id;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
        public int growth_stage;
    }

    [Serializable]
    public class TrainedCharacterData
    {
        public string uid;
        public string character_id;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
    }

    [Serializable]
    public class SpawnedData
    {
        public string id;
        public string uid;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
        public float scale;
    }

    [Serializable]
    public class SceneObjectData
    {
        public string uid;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
    }

    [Serializable]
    public class RegrowthData
    {
        public string data_id;
        public string uid;
        public string scene;
        public Vector3Data pos;
        public QuaternionData rot;
        public int layer;
        public float scale;
        public float time;
        public float probability;
    }

    [Serializable]
    public class PlayerData
    {
        public string filename;
        public string version;
        public DateTime last_save;
        public int world_seed;
        public string current_scene = "";
        public int current_entry_index;
        public int day = 1;
        public float day_time = 6f;
        public float play_time;
        public bool new_day = true;
        public float master_volume = 1f;
        public float music_volume = 1f;
        public float sfx_volume = 1f;
        public Dictionary<int, PlayerCharacterData> player_characters = new Dictionary<int, PlayerCharacterData>();
        public Dictionary<string, InventoryData> inventories = new Dictionary<string, InventoryData>();
        public Dictionary<string, int> unique_ids = new Dictionary<string, int>();
        public Dictionary<string, float> unique_floats = new Dictionary<string, float>();
        public Dictionary<string, string> unique_strings = new Dictionary<string, string>();
        public Dictionary<string, int> removed_objects = new Dictionary<string, int>();
        public Dictionary<string, int> hidden_objects = new Dictionary<string, int>();
        public Dictionary<string, DroppedItemData> dropped_items = new Dictionary<string, DroppedItemData>();
        public Dictionary<string, BuiltConstructionData> built_constructions = new Dictionary<string, BuiltConstructionData>();
        public Dictionary<string, SowedPlantData> sowed_plants = new Dictionary<string, SowedPlantData>();
        public Dictionary<string, TrainedCharacterData> trained_characters = new Dictionary<string, TrainedCharacterData>();
        public Dictionary<string, SpawnedData> spawned_objects = new Dictionary<string, SpawnedData>();
        public Dictionary<string, SceneObjectData> scene_objects = new Dictionary<string, SceneObjectData>();
        public Dictionary<string, RegrowthData> world_regrowth = new Dictionary<string, RegrowthData>();
        public PlayerData(string filename, string version, DateTime last_save)
        {
            this.filename = filename; this.version = version; this.last_save = last_save;
        }
    }
}

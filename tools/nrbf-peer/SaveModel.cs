// The save classes of both frameworks as the runtime sees them: same full names, same fields
// in the same order. Keep in step with the C++ declarations.
using System;
using System.Collections.Generic;

namespace Tillora
{
    public enum InventoryType { None = 0, Inventory = 5, Equipment = 10, Storage = 15, Bag = 20 }
    public enum AttributeType { None = 0, Health = 2, Energy = 3, Happiness = 4, Hunger = 6, Thirst = 8, Heat = 10 }
    public enum BonusType { None = 0, SpeedBoost = 5, AttackBoost = 7, ArmorBoost = 8, HealthUp = 10 }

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
    }

    [Serializable]
    public class InventoryData
    {
        public Dictionary<int, InventoryItemData> items;
        public InventoryType type;
        public string uid;
        public int size;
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
        public Dictionary<AttributeType, float> attributes;
        public Dictionary<BonusType, TimedBonusData> timed_bonus_effects;
        public Dictionary<string, int> crafted_count;
        public Dictionary<string, int> kill_count;
        public Dictionary<string, bool> unlocked_ids;
        public Dictionary<string, PlayerPetData> pets;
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
        public string current_scene;
        public int current_entry_index;
        public int day;
        public float day_time;
        public float play_time;
        public bool new_day;
        public float master_volume;
        public float music_volume;
        public float sfx_volume;
        public Dictionary<int, PlayerCharacterData> player_characters;
        public Dictionary<string, InventoryData> inventories;
        public Dictionary<string, int> unique_ids;
        public Dictionary<string, float> unique_floats;
        public Dictionary<string, string> unique_strings;
        public Dictionary<string, int> removed_objects;
        public Dictionary<string, int> hidden_objects;
        public Dictionary<string, DroppedItemData> dropped_items;
        public Dictionary<string, BuiltConstructionData> built_constructions;
        public Dictionary<string, SowedPlantData> sowed_plants;
        public Dictionary<string, TrainedCharacterData> trained_characters;
        public Dictionary<string, SpawnedData> spawned_objects;
        public Dictionary<string, SceneObjectData> scene_objects;
        public Dictionary<string, RegrowthData> world_regrowth;
    }
}

namespace Talemoot
{
    [Serializable]
    public class DialogueMessageData
    {
        public string actor_id;
        public string actor_title;
        public string text;
        public DialogueMessageData(string actor_id, string actor_title, string text)
        {
            this.actor_id = actor_id; this.actor_title = actor_title; this.text = text;
        }
    }

    [Serializable]
    public class NarrativeData
    {
        public string filename;
        public string version;
        public DateTime last_save;
        public List<DialogueMessageData> dialogue_history;
        public Dictionary<string, int> trigger_counts;
        public Dictionary<string, int> quests_status;
        public Dictionary<string, int> quests_progress;
        public Dictionary<string, int> custom_values_int;
        public Dictionary<string, float> custom_values_float;
        public Dictionary<string, string> custom_values_str;
        public Dictionary<string, int> actor_values;
    }
}

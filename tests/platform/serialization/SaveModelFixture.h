/*
 * Defines plain save structs and builds repeatable graphs of them for serialization tests. Each
 * struct passes its fields to a SaveClass in a static Describe, pairing a text name with a member
 * pointer, and has an equality operator so that whole graphs can be compared. The structs nest by
 * value inside one another and inside dictionaries; among the fields here, only the dialogue
 * history holds pointers. The builders start from a root with a fixed version and time, then set
 * and remove entries in a fixed order. Many of them fill structs with positional braces, so field
 * order matters as well as the order of calls.
 */
#pragma once
// Test copies of the save classes of both frameworks, declared as the game declares them, and
// the sample graphs that the peer program writes as fixtures (built by the same steps).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/serialization/OrderedDictionary.h"
#include "platform/serialization/SaveClass.h"
#include "platform/serialization/SaveDateTime.h"

namespace Tillora {

using platform::OrderedDictionary;
using platform::SaveClass;

// The numbers are explicit and have gaps, so a new enumerator can be put between two others
// without shifting them. Renumbering one would change the integer behind existing values even
// though the code still compiled.
enum class InventoryType { None = 0, Inventory = 5, Equipment = 10, Storage = 15, Bag = 20 };
enum class AttributeType { None = 0, Health = 2, Energy = 3, Happiness = 4, Hunger = 6, Thirst = 8, Heat = 10 };
enum class BonusType { None = 0, SpeedBoost = 5, AttackBoost = 7, ArmorBoost = 8, HealthUp = 10 };
// Overload resolution picks the name from the enum's type alone; the argument is unnamed and its
// value is ignored. An enum used as a field or dictionary key in these structs has its own
// overload here.
inline const char* SaveEnumName(InventoryType) { return "Tillora.InventoryType"; }
inline const char* SaveEnumName(AttributeType) { return "Tillora.AttributeType"; }
inline const char* SaveEnumName(BonusType) { return "Tillora.BonusType"; }

// Built with braces in x, y, z order by the sample graphs, as in {1.5f, 0.f, -2.25f}.
struct Vector3Data {
    float x = 0, y = 0, z = 0;
    static void Describe(SaveClass<Vector3Data>& c) {
        c.Name("Tillora.Vector3Data");
        // This struct and QuaternionData are the two that declare themselves value types; the
        // other descriptions leave the call out.
        c.ValueType();
        c.Member("x", &Vector3Data::x);
        c.Member("y", &Vector3Data::y);
        c.Member("z", &Vector3Data::z);
    }
    // Compares the floats exactly, without a tolerance, so a value that loses a bit on the way
    // through a file no longer matches. By the usual float rules 0 equals -0, and a NaN is unequal
    // even to itself.
    bool operator==(const Vector3Data&) const = default;
};

// The default is all zeros, which is not the identity rotation. A caller that wants no rotation
// has to set w to 1, as the sample plant and scene object do.
struct QuaternionData {
    float x = 0, y = 0, z = 0, w = 0;
    static void Describe(SaveClass<QuaternionData>& c) {
        c.Name("Tillora.QuaternionData");
        c.ValueType();
        c.Member("x", &QuaternionData::x);
        c.Member("y", &QuaternionData::y);
        c.Member("z", &QuaternionData::z);
        c.Member("w", &QuaternionData::w);
    }
    bool operator==(const QuaternionData&) const = default;
};

// The two strings are first and last in the braces, so {"wood", 12, 100.f, "stackA"} means item
// wood and uid stackA. The uid is what tells two stacks of the same item apart.
struct InventoryItemData {
    std::string item_id;
    int quantity = 0;
    float durability = 0;
    std::string uid;
    static void Describe(SaveClass<InventoryItemData>& c) {
        c.Name("Tillora.InventoryItemData");
        c.Member("item_id", &InventoryItemData::item_id);
        c.Member("quantity", &InventoryItemData::quantity);
        c.Member("durability", &InventoryItemData::durability);
        c.Member("uid", &InventoryItemData::uid);
    }
    bool operator==(const InventoryItemData&) const = default;
};

struct InventoryData {
    // Keys are sparse numbers, not positions in a list: one sample inventory ends with keys 3 and
    // 7 and nothing between them.
    OrderedDictionary<int, InventoryItemData> items;
    InventoryType type = InventoryType::None;
    std::string uid;
    // Starts at 99 rather than 0. Nothing in this struct checks the number of items against it.
    int size = 99;
    static void Describe(SaveClass<InventoryData>& c) {
        c.Name("Tillora.InventoryData");
        c.Member("items", &InventoryData::items);
        c.Member("type", &InventoryData::type);
        c.Member("uid", &InventoryData::uid);
        c.Member("size", &InventoryData::size);
    }
    bool operator==(const InventoryData&) const = default;
};

// The bonus type is stored here and also serves as the key in timed_bonus_effects. The struct
// can't enforce that the two agree, so whoever adds an entry has to pass the same type twice.
struct TimedBonusData {
    BonusType bonus = BonusType::None;
    float time = 0;
    float value = 0;
    static void Describe(SaveClass<TimedBonusData>& c) {
        c.Name("Tillora.TimedBonusData");
        c.Member("bonus", &TimedBonusData::bonus);
        c.Member("time", &TimedBonusData::time);
        c.Member("value", &TimedBonusData::value);
    }
    bool operator==(const TimedBonusData&) const = default;
};

struct PlayerPetData {
    std::string pet_id;
    std::string uid;
    static void Describe(SaveClass<PlayerPetData>& c) {
        c.Name("Tillora.PlayerPetData");
        c.Member("pet_id", &PlayerPetData::pet_id);
        c.Member("uid", &PlayerPetData::uid);
    }
    bool operator==(const PlayerPetData&) const = default;
};

struct PlayerCharacterData {
    int player_id = 0;
    Vector3Data position;
    int gold = 0;
    int xp = 0;
    // Enum keys and string keys both occur among these dictionaries, so one character covers both
    // kinds of key, with float, struct, int and bool values.
    OrderedDictionary<AttributeType, float> attributes;
    OrderedDictionary<BonusType, TimedBonusData> timed_bonus_effects;
    OrderedDictionary<std::string, int> crafted_count;
    OrderedDictionary<std::string, int> kill_count;
    OrderedDictionary<std::string, bool> unlocked_ids;
    OrderedDictionary<std::string, PlayerPetData> pets;
    static void Describe(SaveClass<PlayerCharacterData>& c) {
        c.Name("Tillora.PlayerCharacterData");
        c.Member("player_id", &PlayerCharacterData::player_id);
        c.Member("position", &PlayerCharacterData::position);
        c.Member("gold", &PlayerCharacterData::gold);
        c.Member("xp", &PlayerCharacterData::xp);
        c.Member("attributes", &PlayerCharacterData::attributes);
        c.Member("timed_bonus_effects", &PlayerCharacterData::timed_bonus_effects);
        c.Member("crafted_count", &PlayerCharacterData::crafted_count);
        c.Member("kill_count", &PlayerCharacterData::kill_count);
        c.Member("unlocked_ids", &PlayerCharacterData::unlocked_ids);
        c.Member("pets", &PlayerCharacterData::pets);
    }
    bool operator==(const PlayerCharacterData&) const = default;
};

// Three strings stand side by side, so swapping uid and item_id in a braced initializer still
// compiles and silently gives a different object. Reordering the fields has the same effect on the
// existing initializers.
struct DroppedItemData {
    std::string uid, item_id, scene;
    Vector3Data pos;
    int quantity = 0;
    float durability = 0;
    static void Describe(SaveClass<DroppedItemData>& c) {
        c.Name("Tillora.DroppedItemData");
        c.Member("uid", &DroppedItemData::uid);
        c.Member("item_id", &DroppedItemData::item_id);
        c.Member("scene", &DroppedItemData::scene);
        c.Member("pos", &DroppedItemData::pos);
        c.Member("quantity", &DroppedItemData::quantity);
        c.Member("durability", &DroppedItemData::durability);
    }
    bool operator==(const DroppedItemData&) const = default;
};

struct BuiltConstructionData {
    std::string uid, construction_id, scene;
    Vector3Data pos;
    QuaternionData rot;
    float durability = 0;
    static void Describe(SaveClass<BuiltConstructionData>& c) {
        c.Name("Tillora.BuiltConstructionData");
        c.Member("uid", &BuiltConstructionData::uid);
        c.Member("construction_id", &BuiltConstructionData::construction_id);
        c.Member("scene", &BuiltConstructionData::scene);
        c.Member("pos", &BuiltConstructionData::pos);
        c.Member("rot", &BuiltConstructionData::rot);
        c.Member("durability", &BuiltConstructionData::durability);
    }
    bool operator==(const BuiltConstructionData&) const = default;
};

struct SowedPlantData {
    std::string uid, plant_id, scene;
    Vector3Data pos;
    QuaternionData rot;
    int growth_stage = 0;
    static void Describe(SaveClass<SowedPlantData>& c) {
        c.Name("Tillora.SowedPlantData");
        c.Member("uid", &SowedPlantData::uid);
        c.Member("plant_id", &SowedPlantData::plant_id);
        c.Member("scene", &SowedPlantData::scene);
        c.Member("pos", &SowedPlantData::pos);
        c.Member("rot", &SowedPlantData::rot);
        c.Member("growth_stage", &SowedPlantData::growth_stage);
    }
    bool operator==(const SowedPlantData&) const = default;
};

// Has no number of its own after the rotation, so its braces end with the quaternion.
struct TrainedCharacterData {
    std::string uid, character_id, scene;
    Vector3Data pos;
    QuaternionData rot;
    static void Describe(SaveClass<TrainedCharacterData>& c) {
        c.Name("Tillora.TrainedCharacterData");
        c.Member("uid", &TrainedCharacterData::uid);
        c.Member("character_id", &TrainedCharacterData::character_id);
        c.Member("scene", &TrainedCharacterData::scene);
        c.Member("pos", &TrainedCharacterData::pos);
        c.Member("rot", &TrainedCharacterData::rot);
    }
    bool operator==(const TrainedCharacterData&) const = default;
};

// Here id comes before uid, while the dropped, built, sowed and trained structs put uid first. The
// sample therefore reads {"berry_spawn", "spawn01", "Forest", ...}, with the dictionary key in
// second place.
struct SpawnedData {
    std::string id, uid, scene;
    Vector3Data pos;
    QuaternionData rot;
    float scale = 0;
    static void Describe(SaveClass<SpawnedData>& c) {
        c.Name("Tillora.SpawnedData");
        c.Member("id", &SpawnedData::id);
        c.Member("uid", &SpawnedData::uid);
        c.Member("scene", &SpawnedData::scene);
        c.Member("pos", &SpawnedData::pos);
        c.Member("rot", &SpawnedData::rot);
        c.Member("scale", &SpawnedData::scale);
    }
    bool operator==(const SpawnedData&) const = default;
};

struct SceneObjectData {
    std::string uid, scene;
    Vector3Data pos;
    QuaternionData rot;
    static void Describe(SaveClass<SceneObjectData>& c) {
        c.Name("Tillora.SceneObjectData");
        c.Member("uid", &SceneObjectData::uid);
        c.Member("scene", &SceneObjectData::scene);
        c.Member("pos", &SceneObjectData::pos);
        c.Member("rot", &SceneObjectData::rot);
    }
    bool operator==(const SceneObjectData&) const = default;
};

struct RegrowthData {
    std::string data_id, uid, scene;
    Vector3Data pos;
    QuaternionData rot;
    int layer = 0;
    // Three neighbouring floats are told apart in braces by position alone: 1.1f, 12.5f, 0.75f
    // gives scale 1.1, time 12.5 and probability 0.75.
    float scale = 0, time = 0, probability = 0;
    static void Describe(SaveClass<RegrowthData>& c) {
        c.Name("Tillora.RegrowthData");
        c.Member("data_id", &RegrowthData::data_id);
        c.Member("uid", &RegrowthData::uid);
        c.Member("scene", &RegrowthData::scene);
        c.Member("pos", &RegrowthData::pos);
        c.Member("rot", &RegrowthData::rot);
        c.Member("layer", &RegrowthData::layer);
        c.Member("scale", &RegrowthData::scale);
        c.Member("time", &RegrowthData::time);
        c.Member("probability", &RegrowthData::probability);
    }
    bool operator==(const RegrowthData&) const = default;
};

// A new field joins the defaulted equality by itself, but it reaches the SaveClass only if
// Describe gets a line for it too. A field left out there would still be compared.
struct PlayerData {
    std::string filename, version;
    platform::SaveDateTime last_save;
    int world_seed = 0;
    std::string current_scene;
    int current_entry_index = 0;
    // Several defaults from here on are not zero. The full sample moves day to 3, day_time to 5.5
    // and new_day to false, so those fields differ from a freshly constructed object; sfx_volume
    // keeps its default of 1.
    int day = 1;
    float day_time = 6;
    float play_time = 0;
    bool new_day = true;
    float master_volume = 1, music_volume = 1, sfx_volume = 1;
    OrderedDictionary<int, PlayerCharacterData> player_characters;
    OrderedDictionary<std::string, InventoryData> inventories;
    OrderedDictionary<std::string, int> unique_ids;
    OrderedDictionary<std::string, float> unique_floats;
    OrderedDictionary<std::string, std::string> unique_strings;
    OrderedDictionary<std::string, int> removed_objects;
    OrderedDictionary<std::string, int> hidden_objects;
    OrderedDictionary<std::string, DroppedItemData> dropped_items;
    OrderedDictionary<std::string, BuiltConstructionData> built_constructions;
    OrderedDictionary<std::string, SowedPlantData> sowed_plants;
    OrderedDictionary<std::string, TrainedCharacterData> trained_characters;
    OrderedDictionary<std::string, SpawnedData> spawned_objects;
    OrderedDictionary<std::string, SceneObjectData> scene_objects;
    OrderedDictionary<std::string, RegrowthData> world_regrowth;
    // The text names are separate from the C++ names, so renaming a field leaves its string
    // unchanged unless that is edited as well. The lines follow the declaration order above.
    static void Describe(SaveClass<PlayerData>& c) {
        c.Name("Tillora.PlayerData");
        c.Member("filename", &PlayerData::filename);
        c.Member("version", &PlayerData::version);
        c.Member("last_save", &PlayerData::last_save);
        c.Member("world_seed", &PlayerData::world_seed);
        c.Member("current_scene", &PlayerData::current_scene);
        c.Member("current_entry_index", &PlayerData::current_entry_index);
        c.Member("day", &PlayerData::day);
        c.Member("day_time", &PlayerData::day_time);
        c.Member("play_time", &PlayerData::play_time);
        c.Member("new_day", &PlayerData::new_day);
        c.Member("master_volume", &PlayerData::master_volume);
        c.Member("music_volume", &PlayerData::music_volume);
        c.Member("sfx_volume", &PlayerData::sfx_volume);
        c.Member("player_characters", &PlayerData::player_characters);
        c.Member("inventories", &PlayerData::inventories);
        c.Member("unique_ids", &PlayerData::unique_ids);
        c.Member("unique_floats", &PlayerData::unique_floats);
        c.Member("unique_strings", &PlayerData::unique_strings);
        c.Member("removed_objects", &PlayerData::removed_objects);
        c.Member("hidden_objects", &PlayerData::hidden_objects);
        c.Member("dropped_items", &PlayerData::dropped_items);
        c.Member("built_constructions", &PlayerData::built_constructions);
        c.Member("sowed_plants", &PlayerData::sowed_plants);
        c.Member("trained_characters", &PlayerData::trained_characters);
        c.Member("spawned_objects", &PlayerData::spawned_objects);
        c.Member("scene_objects", &PlayerData::scene_objects);
        c.Member("world_regrowth", &PlayerData::world_regrowth);
    }
    bool operator==(const PlayerData&) const = default;
};

}  // namespace Tillora

namespace Talemoot {

struct DialogueMessageData {
    std::string actor_id, actor_title, text;
    static void Describe(platform::SaveClass<DialogueMessageData>& c) {
        c.Name("Talemoot.DialogueMessageData");
        c.Member("actor_id", &DialogueMessageData::actor_id);
        c.Member("actor_title", &DialogueMessageData::actor_title);
        c.Member("text", &DialogueMessageData::text);
    }
    bool operator==(const DialogueMessageData&) const = default;
};

struct NarrativeData {
    std::string filename;
    std::optional<std::string> version;   // null in files written before a save stamped it
    platform::SaveDateTime last_save;
    // Entries may be null, and equality must look through the pointers, which is why this struct
    // can't use a defaulted comparison: that would compare addresses.
    std::vector<std::shared_ptr<DialogueMessageData>> dialogue_history;
    platform::OrderedDictionary<std::string, int> trigger_counts, quests_status, quests_progress, custom_values_int;
    platform::OrderedDictionary<std::string, float> custom_values_float;
    platform::OrderedDictionary<std::string, std::string> custom_values_str;
    platform::OrderedDictionary<std::string, int> actor_values;
    static void Describe(platform::SaveClass<NarrativeData>& c) {
        c.Name("Talemoot.NarrativeData");
        c.Member("filename", &NarrativeData::filename);
        c.Member("version", &NarrativeData::version);
        c.Member("last_save", &NarrativeData::last_save);
        c.Member("dialogue_history", &NarrativeData::dialogue_history);
        c.Member("trigger_counts", &NarrativeData::trigger_counts);
        c.Member("quests_status", &NarrativeData::quests_status);
        c.Member("quests_progress", &NarrativeData::quests_progress);
        c.Member("custom_values_int", &NarrativeData::custom_values_int);
        c.Member("custom_values_float", &NarrativeData::custom_values_float);
        c.Member("custom_values_str", &NarrativeData::custom_values_str);
        c.Member("actor_values", &NarrativeData::actor_values);
    }
};

// Entries equal, nulls in the same places.
inline bool SameHistory(const NarrativeData& a, const NarrativeData& b) {
    // Must come before the loop, which indexes both vectors with a bound taken from a alone.
    if (a.dialogue_history.size() != b.dialogue_history.size()) return false;
    for (size_t i = 0; i < a.dialogue_history.size(); ++i) {
        const auto& x = a.dialogue_history[i];
        const auto& y = b.dialogue_history[i];
        // The first test catches a null on one side only. After it, a non-null x means y is
        // non-null too, so both can be dereferenced; two nulls count as equal. Whether two entries
        // share one object is not compared, only their contents.
        if (!x != !y || (x && !(*x == *y))) return false;
    }
    return true;
}

// Written out by hand, so a new field in NarrativeData must be added here as well, or two objects
// that differ in it would still compare equal.
inline bool operator==(const NarrativeData& a, const NarrativeData& b) {
    return a.filename == b.filename && a.version == b.version && a.last_save == b.last_save && SameHistory(a, b) &&
           a.trigger_counts == b.trigger_counts && a.quests_status == b.quests_status &&
           a.quests_progress == b.quests_progress && a.custom_values_int == b.custom_values_int &&
           a.custom_values_float == b.custom_values_float && a.custom_values_str == b.custom_values_str &&
           a.actor_values == b.actor_values;
}

}  // namespace Talemoot

// The peer's sample graphs, built by the same steps in the same order.
namespace sample {

using namespace Tillora;

// A fixed moment instead of the current time, so repeated builds give the same graph.
inline platform::SaveDateTime SaveTime() {
    auto t = platform::SaveDateTime::FromCivil(2024, 3, 5, 14, 30, 15, platform::DateTimeKind::Local);
    // FromCivil takes whole seconds, so the fraction is added afterwards: 1234567 ticks of 100 ns
    // are 0.1234567 s, giving a value with digits down to the last tick.
    t.ticks += 1234567;
    return t;
}

// Zero-pads to a minimum width, so ("rock", 2, 7) gives rock07. Longer numbers are not cut: width
// 2 with 123 gives 123. Callers pass indexes from 0 up; a minus sign would end up behind the
// zeros.
inline std::string Padded(const char* prefix, int width, int i) {
    std::string digits = std::to_string(i);
    while (static_cast<int>(digits.size()) < width) digits.insert(digits.begin(), '0');
    return prefix + digits;
}

// Common root for the player graphs; whatever is not set here keeps the struct's default.
inline PlayerData NewPlayerData(const std::string& filename) {
    PlayerData p;
    p.filename = filename;
    p.version = "0.1.0";
    p.last_save = SaveTime();
    return p;
}

inline PlayerCharacterData NewPlayer(int id) {
    PlayerCharacterData c;
    c.player_id = id;
    return c;
}

// The broad sample: it touches nested structs, enum, int and string keys, and dictionaries that
// are empty, overwritten or have had entries removed.
inline PlayerData Player() {
    PlayerData p = NewPlayerData("farm_one");
    p.world_seed = 12345;
    p.current_scene = "Farm";
    p.current_entry_index = 2;
    p.day = 3;
    p.day_time = 5.5f;
    p.play_time = 1234.25f;
    p.new_day = false;
    p.master_volume = 0.8f;
    p.music_volume = 0.5f;

    PlayerCharacterData p0 = NewPlayer(0);
    p0.position = {1.5f, 0.f, -2.25f};
    p0.gold = 150;
    p0.xp = 42;
    // Inserted as 2, 6, 3 by enum value, so insertion order and numeric order differ and a
    // container that sorted its keys would show up.
    p0.attributes.Set(AttributeType::Health, 80.f);
    p0.attributes.Set(AttributeType::Hunger, 55.5f);
    p0.attributes.Set(AttributeType::Energy, 100.f);
    p0.timed_bonus_effects.Set(BonusType::SpeedBoost, {BonusType::SpeedBoost, 2.5f, 1.2f});
    p0.crafted_count.Set("axe", 2);
    p0.crafted_count.Set("hoe", 1);
    p0.unlocked_ids.Set("axe", true);
    p0.unlocked_ids.Set("fence", true);
    p0.pets.Set("petUid01", {"dog", "petUid01"});
    p.player_characters.Set(0, p0);
    // A second character with nothing but its defaults, so its dictionaries are empty next to the
    // filled ones of the first. Its id is 1 to match the key.
    p.player_characters.Set(1, NewPlayer(1));

    // The leading {} is the empty items dictionary; entries follow through Set.
    InventoryData inv{{}, InventoryType::Inventory, "player_0", 20};
    inv.items.Set(0, {"wood", 12, 100.f, "stackA"});
    inv.items.Set(3, {"stone", 5, 100.f, "stackB"});
    // Removing between two insertions matters, because 7 is then added to a dictionary that has
    // already lost an entry. Keys 3 and 7 remain.
    inv.items.Remove(0);
    inv.items.Set(7, {"wood", 2, 90.f, "stackC"});
    p.inventories.Set("player_0", inv);
    InventoryData eq{{}, InventoryType::Equipment, "player_equip_0", 99};
    eq.items.Set(10, {"hat", 1, 50.5f, "hatUid"});
    p.inventories.Set("player_equip_0", eq);
    // An inventory that is present but holds no items, which differs from having no entry for the
    // chest.
    p.inventories.Set("chest01", InventoryData{{}, InventoryType::Storage, "chest01", 99});

    p.unique_ids.Set("a", 1);
    p.unique_ids.Set("b", 2);
    p.unique_ids.Set("c", 3);
    p.unique_ids.Set("d", 4);
    // Takes out one key from the middle and then the last one before adding two more, so removal
    // history can affect how the later keys are placed. Reordering these calls would build a
    // different case even with the same final keys.
    p.unique_ids.Remove("b");
    p.unique_ids.Remove("d");
    p.unique_ids.Set("e", 5);
    p.unique_ids.Set("f", 6);
    // Writes an existing key again after the removals. With the value replaced, the contents are
    // a=10, c=3, e=5 and f=6.
    p.unique_ids.Set("a", 10);

    p.unique_floats.Set("tree01_grow_time", 3.75f);
    p.unique_strings.Set("sign01", "Welcome");
    // The same text under a second key, so equal string values occur twice in one dictionary.
    p.unique_strings.Set("sign02", "Welcome");
    for (int i = 0; i < 40; i++) p.removed_objects.Set(Padded("rock", 2, i), 1);
    // Removes rock00, 07, 14, 21, 28 and 35, leaving 34 of the 40 keys; rock99 then makes 35.
    for (int i = 0; i < 40; i += 7) p.removed_objects.Remove(Padded("rock", 2, i));
    p.removed_objects.Set("rock99", 1);
    p.hidden_objects.Set("bush01", 1);
    // A stored zero is still an entry, distinct from a missing key.
    p.hidden_objects.Set("bush02", 0);

    p.dropped_items.Set("dropUid1", {"dropUid1", "wood", "Farm", {1.f, 2.f, 3.f}, 3, 0.f});
    // A quarter turn about the y axis: sine and cosine of 45 degrees are both about 0.7071.
    const QuaternionData turn{0.f, 0.70710677f, 0.f, 0.70710677f};
    p.built_constructions.Set("fence01", {"fence01", "fence", "Farm", {4.f, 0.f, 4.f}, turn, 75.f});
    p.sowed_plants.Set("plant01", {"plant01", "carrot", "Farm", {-1.f, 0.f, 2.f}, {0.f, 0.f, 0.f, 1.f}, 2});
    p.trained_characters.Set("cow01", {"cow01", "cow", "Barn", {0.5f, 0.f, 0.5f}, turn});
    p.spawned_objects.Set("spawn01", {"berry_spawn", "spawn01", "Forest", {10.f, 1.f, -3.f}, turn, 1.25f});
    // Leaves the dictionary empty after it has held an entry, unlike one that was never filled.
    p.spawned_objects.Remove("spawn01");
    p.scene_objects.Set("npc01", {"npc01", "Farm", {2.f, 0.f, 2.f}, {0.f, 0.f, 0.f, 1.f}});
    p.world_regrowth.Set("tree05", {"oak", "tree05", "Forest", {7.f, 0.f, 7.f}, turn, 9, 1.1f, 12.5f, 0.75f});
    return p;
}

// A large dictionary with many holes. Of 2500 keys, the multiples of 8 from 0 to 2496 go, which is
// 313, leaving 2187.
inline PlayerData PlayerMany() {
    PlayerData p = NewPlayerData("many");
    for (int i = 0; i < 2500; i++) p.unique_ids.Set(Padded("k", 4, i), i);
    for (int i = 0; i < 2500; i += 8) p.unique_ids.Remove(Padded("k", 4, i));
    // The 100 new keys are fewer than the 313 removed ones, so not every hole could be refilled.
    // Values run from 0 down to -99, and the total becomes 2287 entries.
    for (int i = 0; i < 100; i++) p.unique_ids.Set(Padded("n", 3, i), -i);
    return p;
}

// Scales with count; zero or less gives a root without dropped items. For i = 120 the entry is
// drop00120 with quantity 20, durability 30 and position (120, 0.5, -120).
inline PlayerData PlayerBench(int count) {
    PlayerData p = NewPlayerData("bench");
    for (int i = 0; i < count; i++) {
        const std::string uid = Padded("drop", 5, i);
        // The integer is negated before the cast, so i = 0 gives a plain 0 and not the -0 that
        // negating a float would produce.
        p.dropped_items.Set(uid, {uid, "wood", "Farm", {static_cast<float>(i), 0.5f, static_cast<float>(-i)}, i % 50,
                                  static_cast<float>(i) * 0.25f});
    }
    return p;
}

inline Talemoot::NarrativeData Narrative() {
    using Talemoot::DialogueMessageData;
    // The version is left unset on purpose of the null case: an empty optional does not equal an
    // empty string. actor_values also stays empty.
    Talemoot::NarrativeData n;
    n.filename = "farm_one";
    n.last_save = SaveTime();
    // Makes a new object on each call, so no two history entries share a pointer.
    auto say = [](const char* id, const char* title, const char* text) {
        return std::make_shared<DialogueMessageData>(DialogueMessageData{id, title, text});
    };
    n.dialogue_history.push_back(say("npc_mayor", "Mayor", "Welcome to the farm!"));
    // A null between real entries, so its position has to survive as well as its presence.
    n.dialogue_history.push_back(nullptr);
    n.dialogue_history.push_back(say("player", "You", "Thanks, Mayor"));
    // Same content as the first message but a separate object, which makes equal values
    // distinguishable from shared references.
    n.dialogue_history.push_back(say("npc_mayor", "Mayor", "Welcome to the farm!"));
    // Empty strings are used here rather than nulls; the actor id is still set.
    n.dialogue_history.push_back(say("npc_smith", "", ""));
    n.trigger_counts.Set("intro", 1);
    n.trigger_counts.Set("harvest", 3);
    n.quests_status.Set("q1", 2);
    n.quests_status.Set("q2", 1);
    n.quests_status.Set("q3", 3);
    n.quests_progress.Set("q1-wood", 4);
    n.quests_progress.Set("q2-stone", 1);
    // The next key is added after this removal, and q1-wood is then written a second time. The
    // result is q1-wood=5 and q2-fish=2.
    n.quests_progress.Remove("q2-stone");
    n.quests_progress.Set("q2-fish", 2);
    n.quests_progress.Set("q1-wood", 5);
    n.custom_values_int.Set("gates", 2);
    n.custom_values_float.Set("mood", 0.5f);
    n.custom_values_str.Set("farm_name", "Sunny Acres");
    n.custom_values_str.Set("dog_name", "Rex");
    return n;
}

}  // namespace sample

/*
 * Enumerations for the data definitions, each with a table of the names that asset files accept
 * for its values. The EnumNames and SaveEnumName overloads are chosen by the type of an unnamed
 * argument whose value is ignored, so any value of the enum will do. A new enumerator needs a row
 * in its table as well, or only its number can be used in assets.
 */
#pragma once
#include "platform/core/EnumNames.h"

// The data enumerations. Their values are spaced on purpose: saves and assets store the numbers,
// so a value never changes once shipped.
namespace Tillora {

// ItemData's weapon and bag tests all require Equipment, so a Basic item with a bag_size of 8 is
// still no bag.
enum class ItemType { Basic = 0, Consumable = 10, Equipment = 20 };

// Has effect in ItemData's weapon tests only when the item's type is Equipment. Any value but None
// makes such an item a weapon, while the melee and ranged tests each match a single value.
enum class WeaponType { None = 0, WeaponMelee = 10, WeaponRanged = 20 };

// None turns durability off whatever number the item carries.
enum class DurabilityType { None = 0, UsageCount = 5, UsageTime = 8, Spoilage = 10 };

enum class EquipSlot {
    None = 0,
    Hand = 10,
    Head = 20,
    Body = 30,
    Feet = 40,
    Backpack = 50,
    Accessory = 60,
    Shield = 70,
    Slot8 = 80,
    Slot9 = 90,
    Slot10 = 100,
};

enum class EquipSide { Default = 0, Right = 2, Left = 4 };

// The numbers have gaps, so they cannot serve as array indexes or be walked by counting: 5, 7 and
// 9 lie between attributes and name none.
enum class AttributeType {
    None = 0,
    Health = 2,
    Energy = 3,
    Happiness = 4,
    Hunger = 6,
    Thirst = 8,
    Heat = 10,
    Attribute5 = 50,
    Attribute6 = 60,
    Attribute7 = 70,
    Attribute8 = 80,
    Attribute9 = 90,
};

// These numbers do not line up with AttributeType: 10 is HealthUp here but Heat there. Going from
// one enum to the other takes an explicit mapping, never a cast.
enum class BonusType {
    None = 0,
    SpeedBoost = 5,
    AttackBoost = 7,
    ArmorBoost = 8,
    HealthUp = 10,
    HungerUp = 11,
    ThirstUp = 12,
    HappyUp = 13,
    EnergyUp = 14,
    Invulnerable = 20,
    ColdResist = 30,
};

// Equipment is 10 here and 20 in ItemType, so a stored number means nothing without knowing which
// enum it belongs to.
enum class InventoryType { None = 0, Inventory = 5, Equipment = 10, Storage = 15, Bag = 20 };

// Zero is a real unit here, not a None, so a zero-initialised value means game hours.
enum class TimeType { GameHours = 0, GameDays = 10 };

enum class WeatherEffect { None = 0, Rain = 10 };

// The names asset files may use besides the numbers.
inline platform::EnumNameTable<ItemType> EnumNames(ItemType) {
    return {{"Basic", ItemType::Basic}, {"Consumable", ItemType::Consumable}, {"Equipment", ItemType::Equipment}};
}
inline platform::EnumNameTable<WeaponType> EnumNames(WeaponType) {
    return {{"None", WeaponType::None}, {"WeaponMelee", WeaponType::WeaponMelee}, {"WeaponRanged", WeaponType::WeaponRanged}};
}
inline platform::EnumNameTable<DurabilityType> EnumNames(DurabilityType) {
    // The strings are separate from the enumerators: renaming an enumerator in code leaves the
    // asset files valid as long as its string stays.
    return {{"None", DurabilityType::None},
            {"UsageCount", DurabilityType::UsageCount},
            {"UsageTime", DurabilityType::UsageTime},
            {"Spoilage", DurabilityType::Spoilage}};
}
inline platform::EnumNameTable<EquipSlot> EnumNames(EquipSlot) {
    return {{"None", EquipSlot::None},     {"Hand", EquipSlot::Hand},           {"Head", EquipSlot::Head},
            {"Body", EquipSlot::Body},     {"Feet", EquipSlot::Feet},           {"Backpack", EquipSlot::Backpack},
            {"Accessory", EquipSlot::Accessory}, {"Shield", EquipSlot::Shield}, {"Slot8", EquipSlot::Slot8},
            {"Slot9", EquipSlot::Slot9},   {"Slot10", EquipSlot::Slot10}};
}
inline platform::EnumNameTable<EquipSide> EnumNames(EquipSide) {
    return {{"Default", EquipSide::Default}, {"Right", EquipSide::Right}, {"Left", EquipSide::Left}};
}
inline platform::EnumNameTable<AttributeType> EnumNames(AttributeType) {
    return {{"None", AttributeType::None},           {"Health", AttributeType::Health},
            {"Energy", AttributeType::Energy},       {"Happiness", AttributeType::Happiness},
            {"Hunger", AttributeType::Hunger},       {"Thirst", AttributeType::Thirst},
            {"Heat", AttributeType::Heat},           {"Attribute5", AttributeType::Attribute5},
            {"Attribute6", AttributeType::Attribute6}, {"Attribute7", AttributeType::Attribute7},
            {"Attribute8", AttributeType::Attribute8}, {"Attribute9", AttributeType::Attribute9}};
}
inline platform::EnumNameTable<BonusType> EnumNames(BonusType) {
    return {{"None", BonusType::None},           {"SpeedBoost", BonusType::SpeedBoost},
            {"AttackBoost", BonusType::AttackBoost}, {"ArmorBoost", BonusType::ArmorBoost},
            {"HealthUp", BonusType::HealthUp},   {"HungerUp", BonusType::HungerUp},
            {"ThirstUp", BonusType::ThirstUp},   {"HappyUp", BonusType::HappyUp},
            {"EnergyUp", BonusType::EnergyUp},   {"Invulnerable", BonusType::Invulnerable},
            {"ColdResist", BonusType::ColdResist}};
}
inline platform::EnumNameTable<InventoryType> EnumNames(InventoryType) {
    return {{"None", InventoryType::None},
            {"Inventory", InventoryType::Inventory},
            {"Equipment", InventoryType::Equipment},
            {"Storage", InventoryType::Storage},
            {"Bag", InventoryType::Bag}};
}
inline platform::EnumNameTable<TimeType> EnumNames(TimeType) {
    return {{"GameHours", TimeType::GameHours}, {"GameDays", TimeType::GameDays}};
}
inline platform::EnumNameTable<WeatherEffect> EnumNames(WeatherEffect) {
    return {{"None", WeatherEffect::None}, {"Rain", WeatherEffect::Rain}};
}

// The classes under which the save stream names the enums that it holds.
inline const char* SaveEnumName(InventoryType) { return "Tillora.InventoryType"; }
// This text goes into saves, so it has to stay the same even if the C++ enum is renamed or moved
// to another namespace.
inline const char* SaveEnumName(AttributeType) { return "Tillora.AttributeType"; }
inline const char* SaveEnumName(BonusType) { return "Tillora.BonusType"; }

}  // namespace Tillora

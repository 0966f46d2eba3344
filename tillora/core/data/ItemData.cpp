/*
 * Answers questions about an item from its definition's fields and keeps the registry of items.
 * The action lookups walk the item's actions in list order and stop at the first match, so that
 * order acts as a priority. Get finds nothing until Load has run, and a later Load replaces the
 * whole registry.
 */
#include "tillora/core/data/ItemData.h"

#include <algorithm>
#include <cmath>

#include "tillora/core/actions/AAction.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/seams/SelectableServices.h"

namespace Tillora {

// Unique makes Load log and drop an item whose id is empty or already taken.
DefinitionTable<ItemData> ItemData::item_data("item", DefinitionIds::Unique);

// Both halves are needed: a UsageCount item with a durability of 0.05 counts as having none.
bool ItemData::HasDurability() const { return durability_type != DurabilityType::None && durability >= 0.1f; }

// The result stays within 0 to 100. With a full durability of 40, a current value of 30 gives 75,
// 50 gives 100 and -5 gives 0. A full durability of 0.01 or less gives 0 without dividing.
int ItemData::GetDurabilityPercent(float current_durability) const {
    float ratio = 0;
    if (durability > 0.01f) {
        ratio = current_durability / durability;
        ratio = ratio < 0 ? 0 : std::min(ratio, 1.0f);
    }
    // Under the default rounding mode nearbyint takes halves to the even number: 1 of 8 is 12.5
    // and gives 12, where std::round would give 13.
    return static_cast<int>(std::nearbyint(ratio * 100.0f));
}

// The type is part of the test, so a weapon_type left on a Basic or Consumable item has no effect.
bool ItemData::IsWeapon() const { return type == ItemType::Equipment && weapon_type != WeaponType::None; }
bool ItemData::IsMeleeWeapon() const { return type == ItemType::Equipment && weapon_type == WeaponType::WeaponMelee; }
bool ItemData::IsRangedWeapon() const { return type == ItemType::Equipment && weapon_type == WeaponType::WeaponRanged; }
bool ItemData::IsBag() const { return type == ItemType::Equipment && bag_size > 0; }
bool ItemData::CanBeDropped() const { return item_prefab != nullptr; }
// One of the three references is enough.
bool ItemData::CanBeBuilt() const { return construction_data || character_data || plant_data; }

// An empty reference or an action of another kind casts to null and is passed over. The test gets
// the live character, so the answer holds for this moment only and should not be cached.
const AAction* ItemData::FindAutoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    for (const AssetRef<SAction>& action : actions) {
        const auto* automatic = dynamic_cast<const AAction*>(action.get());
        if (automatic && automatic->CanDoAction(character, slot)) return automatic;
    }
    return nullptr;
}

// The lookup has a direction: it reads this item's actions and the other item's groups. Swapping
// the two items can give a different action or none, so a caller that accepts either order has to
// ask twice.
const MAction* ItemData::FindMergeAction(const ItemData* other) const {
    if (!other) return nullptr;
    for (const AssetRef<SAction>& action : actions) {
        const auto* merge = dynamic_cast<const MAction*>(action.get());
        if (merge && other->HasGroup(merge->merge_target.get())) return merge;
    }
    return nullptr;
}

// The same walk for a target in the world, which answers for its own groups instead of going
// through an item definition.
const MAction* ItemData::FindMergeAction(const SelectableServices* other) const {
    if (!other) return nullptr;
    for (const AssetRef<SAction>& action : actions) {
        const auto* merge = dynamic_cast<const MAction*>(action.get());
        if (merge && other->HasGroup(merge->merge_target.get())) return merge;
    }
    return nullptr;
}

// Inherit brings in the CraftData fields, so only the item's own are listed. The strings are the
// field names used by the data and do not follow a renamed member.
void ItemData::Declare(platform::Declaration<ItemData>& d) {
    d.Inherit<CraftData>()
        .Field("type", &ItemData::type)
        .Field("inventory_max", &ItemData::inventory_max)
        .Field("durability_type", &ItemData::durability_type)
        .Field("durability", &ItemData::durability)
        .Field("equip_slot", &ItemData::equip_slot)
        .Field("equip_side", &ItemData::equip_side)
        .Field("armor", &ItemData::armor)
        .Field("bag_size", &ItemData::bag_size)
        .Field("equip_bonus", &ItemData::equip_bonus)
        .Field("weapon_type", &ItemData::weapon_type)
        .Field("damage", &ItemData::damage)
        .Field("range", &ItemData::range)
        .Field("attack_anim_speed", &ItemData::attack_anim_speed)
        .Field("attack_cooldown", &ItemData::attack_cooldown)
        .Field("strike_per_attack", &ItemData::strike_per_attack)
        .Field("strike_interval", &ItemData::strike_interval)
        .Field("eat_hp", &ItemData::eat_hp)
        .Field("eat_energy", &ItemData::eat_energy)
        .Field("eat_hunger", &ItemData::eat_hunger)
        .Field("eat_thirst", &ItemData::eat_thirst)
        .Field("eat_happiness", &ItemData::eat_happiness)
        .Field("eat_bonus", &ItemData::eat_bonus)
        .Field("eat_bonus_duration", &ItemData::eat_bonus_duration)
        .Field("actions", &ItemData::actions)
        .Field("buy_cost", &ItemData::buy_cost)
        .Field("sell_cost", &ItemData::sell_cost)
        .Field("container_data", &ItemData::container_data)
        .Field("plant_data", &ItemData::plant_data)
        .Field("construction_data", &ItemData::construction_data)
        .Field("character_data", &ItemData::character_data)
        .Field("projectile_group", &ItemData::projectile_group)
        .Field("item_prefab", &ItemData::item_prefab)
        .Field("equipped_prefab", &ItemData::equipped_prefab)
        .Field("projectile_prefab", &ItemData::projectile_prefab);
}

// Reads the folder anew on each call; loading several kinds from one folder is cheaper through the
// overload that takes assets already read.
void ItemData::Load(std::string_view folder) { Load(DataFolder::LoadAll(folder)); }

void ItemData::Load(const DataFolder::Assets& assets) { item_data.Load(assets); }

const ItemData* ItemData::Get(std::string_view item_id) { return item_data.Get(item_id); }

const std::vector<AssetRef<ItemData>>& ItemData::GetAll() { return item_data.All(); }

}  // namespace Tillora

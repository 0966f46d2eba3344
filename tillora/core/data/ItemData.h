#pragma once
#include <string_view>
#include <vector>

#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/data/DataFolder.h"
#include "tillora/core/data/DefinitionTable.h"
#include "tillora/core/actions/ActionSlot.h"
#include "tillora/core/actions/SAction.h"

namespace Tillora {

class AAction;
class MAction;
class PlayerCharacterServices;
class SelectableServices;

// An inventory item.
class ItemData : public CraftData {
public:
    ItemType type = ItemType::Basic;
    int inventory_max = 20;   // the largest stack in one slot
    DurabilityType durability_type = DurabilityType::None;
    float durability = 0;     // full durability: uses, or game hours for UsageTime and Spoilage
    EquipSlot equip_slot = EquipSlot::None;
    EquipSide equip_side = EquipSide::Default;
    int armor = 0;
    int bag_size = 0;         // slots it adds as a bag
    std::vector<AssetRef<BonusEffectData>> equip_bonus;
    WeaponType weapon_type = WeaponType::None;
    int damage = 0;
    float range = 1;
    float attack_anim_speed = 1;
    float attack_cooldown = 1;
    int strike_per_attack = 0;
    float strike_interval = 0;
    int eat_hp = 0;
    int eat_energy = 0;
    int eat_hunger = 0;
    int eat_thirst = 0;
    int eat_happiness = 0;
    std::vector<AssetRef<BonusEffectData>> eat_bonus;
    float eat_bonus_duration = 0;   // game hours
    std::vector<AssetRef<SAction>> actions;
    int buy_cost = 0;
    int sell_cost = 0;
    AssetRef<ItemData> container_data;   // what remains when this one is used up
    AssetRef<PlantData> plant_data;
    AssetRef<ConstructionData> construction_data;
    AssetRef<CharacterData> character_data;
    AssetRef<GroupData> projectile_group;   // ammunition of a ranged weapon
    ObjectTemplate item_prefab;
    ObjectTemplate equipped_prefab;
    ObjectTemplate projectile_prefab;

    bool HasDurability() const;
    int GetDurabilityPercent(float current_durability) const;
    bool IsWeapon() const;
    bool IsMeleeWeapon() const;
    bool IsRangedWeapon() const;
    bool IsBag() const;
    bool CanBeDropped() const;
    bool CanBeBuilt() const;

    // The first automatic action whose test on the slot passes, or null.
    const AAction* FindAutoAction(PlayerCharacterServices& character, const ActionSlot& slot) const;
    // The first merge action whose group the other item's definition, or the other world object,
    // belongs to; null for a null other. Neither runs a test.
    const MAction* FindMergeAction(const ItemData* other) const;
    const MAction* FindMergeAction(const SelectableServices* other) const;

    // ---- the item registry
    static void Load(std::string_view folder);
    static void Load(const DataFolder::Assets& assets);   // the definitions among those given
    static const ItemData* Get(std::string_view item_id);
    static const std::vector<AssetRef<ItemData>>& GetAll();

    static void Declare(platform::Declaration<ItemData>& d);

private:
    static DefinitionTable<ItemData> item_data;
};

}  // namespace Tillora

#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/seams/PlayerEquipPart.h"
#include "tillora/player/seams/PlayerWeaponVisualPart.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

class EquipAttach;
class EquipItem;
class CharacterData;
class ConstructionData;
class GroupData;
class InventoryData;
class ItemData;
class PlantData;
class PlayerCharacterServices;
class WorldItem;
struct InventoryItemData;

// The player character's part that moves items between the world and the player's inventories
// (the main inventory, the equipment and, while a bag is equipped, the bag's inventory) and
// answers what the player holds, and shows what is equipped on the character's attach points.
// Everything it changes lives in the save data; every refusal is silent and changes nothing.
class PlayerCharacterInventory : public platform::Behaviour, public PlayerInventoryServices, public PlayerEquipPart,
                                 public PlayerWeaponVisualPart {
public:
    int inventory_size = 15;                        // slots of the main inventory
    std::vector<AssetRef<ItemData>> starting_items; // given once, to a new character
    platform::EventList<WorldItem&> onTakeItem;     // a hand pick-up starts
    // A stack went into the world: the new item object, null when the world makes none.
    platform::EventList<platform::SceneObject*> onDropItem;

    // Attach points for equipped visuals: on the object and its children, in hierarchy order,
    // found at creation.
    std::vector<platform::Ref<EquipAttach>> equip_attachments;
    // The visual made for an equipped item; both handles empty for an item without one. The object
    // is kept even when its template has no EquipItem, so that unequipping can remove it.
    struct EquippedVisual {
        platform::Ref<platform::SceneObject> object;
        platform::Ref<Tillora::EquipItem> mesh;
    };
    std::map<std::string, EquippedVisual> equipped_items;   // one per distinct equipped item id

    static constexpr int equip_size = 99;
    static constexpr float take_duration = 0.4f;    // seconds of a hand pick-up

    // ---- the player's inventories (created empty on first access); null without save data
    std::shared_ptr<InventoryData> GetInventoryData() const;
    std::shared_ptr<InventoryData> GetEquipData() const;
    // The inventory of the best equipped bag, sized to the bag, or null without a bag.
    std::shared_ptr<InventoryData> GetBagData() const;
    PlayerCharacterServices* GetCharacter() const;
    int GetPlayerID() const;   // -1 while the character is not registered

    // ---- queries over the three inventories
    // The equipped record with a uid whose definition has the largest bag_size above 0; first on ties.
    std::shared_ptr<InventoryItemData> GetBestEquippedBag() const;
    std::vector<std::shared_ptr<InventoryItemData>> GetAllEquippedBags() const;
    int CountItem(const ItemData* item) const;
    bool HasItem(const ItemData* item, int quantity) const;
    int CountItemInGroup(const GroupData* group) const;
    bool HasItemInGroup(const GroupData* group, int quantity) const;
    std::shared_ptr<InventoryItemData> GetFirstItemInGroup(const GroupData* group) const;
    bool HasEmptySlot() const;
    bool CanTakeItem(const ItemData* item, int quantity) const;
    std::shared_ptr<InventoryData> GetValidInventory(const ItemData* item, int quantity) const;

    // ---- picking up world items: by hand (a 0.4 s action) or at once
    void TakeItem(std::shared_ptr<WorldItem> item) override;
    void TakeItem(InventoryData* inventory, std::shared_ptr<WorldItem> item);
    void AutoTakeItem(std::shared_ptr<WorldItem> item) override;
    void AutoTakeItem(InventoryData* inventory, std::shared_ptr<WorldItem> item);

    // ---- items from no world item; what does not fit is dropped at the character
    void GainItem(const ItemData* item, int quantity);
    void GainItem(const ItemData* item, int quantity, const platform::Vector3& source_pos);
    void GainItem(InventoryData* inventory, const ItemData* item, int quantity);
    void GainItem(InventoryData* inventory, const ItemData* item, int quantity, const platform::Vector3& source_pos);

    // ---- consuming
    void UseItem(const ItemData* item, int quantity);
    void UseItem(InventoryData* inventory, const ItemData* item, int quantity);
    void RemoveItem(const ItemData* item, int quantity);
    void UseItemInGroup(const GroupData* group, int quantity);
    void UseItemInGroup(InventoryData* inventory, const GroupData* group, int quantity);

    // ---- acting on one slot (the forms without an inventory act on the main inventory)
    void EatItem(int slot);
    void EatItem(InventoryData* inventory, int slot);
    void DropItem(int slot);
    void DropItem(InventoryData* inventory, int slot);
    void BuildItem(int slot);
    void BuildItem(InventoryData* inventory, int slot);

    // ---- moving records between or within inventories
    void SwapItems(InventoryData* first, int first_slot, InventoryData* second, int second_slot);
    void CombineItems(InventoryData* first, int first_slot, InventoryData* second, int second_slot);

    // ---- equipment (the forms without an inventory act on the main inventory)
    // Into the equip slot the item's definition names, for an Equipment item.
    void EquipItem(int islot);
    void EquipItem(InventoryData* inventory, int islot);
    // One unit into the equip slot, or an exchange of a single item with what is there.
    void EquipItemTo(int islot, EquipSlot eslot);
    void EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot);
    // Back into the main inventory, else the bag; it stays equipped when neither has room.
    void UnequipItem(EquipSlot eslot) override;
    // Into that slot (empty, or a stack of the same item with room), or an exchange with a single
    // item made for the same equip slot.
    void UnequipItemTo(EquipSlot eslot, int islot);
    void UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot);
    // Uses the equipped item up; its container, when it names one, takes the same equip slot.
    void RemoveEquipItem(EquipSlot eslot) override;
    // Wear by use: equipped weapons (weapon true) or the other equipped items that count uses.
    void UpdateAllEquippedItemsDurability(bool weapon, float value) override;

    // ---- what combat and the animation driver read of the equipped weapon's visual
    std::optional<WeaponTiming> WeaponTimingOverride() const override;
    std::optional<platform::Vector3> EquipAttachPosition(EquipSlot slot, EquipSide side) const override;
    std::string WeaponAttackAnim(bool ranged) const override;

    // ---- equipped visuals; null when the item has none or its visual is gone
    Tillora::EquipItem* GetEquippedWeaponMesh() const;
    Tillora::EquipItem* GetEquippedItemMesh(EquipSlot slot) const;
    // The first attach point of the slot that serves the side (a Default point serves both).
    EquipAttach* GetEquipAttachment(EquipSlot slot, EquipSide side) const;
    void EquipAddedItem(const std::string& item_id);
    void UnequipRemovedItem(const std::string& item_id);

    // ---- what core and world ask through their seam
    bool CanTakeItem(const ItemData& item, int quantity) const override;
    InventoryData* ValidInventory(const ItemData& item, int quantity) override;
    int CountItem(const ItemData& item) const override;
    void GainItem(const ItemData& item, int quantity, const platform::Vector3& source) override;
    void GainItem(InventoryData& inventory, const ItemData& item, int quantity) override;
    void TakeItem(const ItemData& item, int quantity) override;
    void EquipItem(InventoryData& inventory, int slot) override;
    void EatItem(InventoryData& inventory, int slot) override;
    void DropItem(InventoryData& inventory, int slot) override;
    void CombineItems(InventoryData& first, int first_slot, InventoryData& second, int second_slot) override;

    static void Declare(platform::Declaration<PlayerCharacterInventory>& d);

    void Awake() override;
    void Start() override;
    void Update() override;   // brings the equipped visuals in line with the equipment
    void OnDestroy() override;

private:
    void Register();
    // The take rule: the main inventory, or the bag when only the bag can take a non-bag item.
    std::shared_ptr<InventoryData> TakeInventory(const ItemData* item, int quantity) const;
    void CompleteTake(InventoryData& inventory, WorldItem& item);
    // Puts a stack into the world at the character, with its dropped-item record.
    platform::SceneObject* DropIntoWorld(const ItemData& item, int quantity, float durability, const std::string& uid);
    void CancelSelection() const;
    // A swap with the player's equipment: an equip or unequip of that slot, else refused.
    void SwapWithEquipment(InventoryData& first, int first_slot, InventoryData& second, int second_slot);
    void UpdateEquippedVisuals();
    platform::SceneObject* BuildConstruction(const ConstructionData& data, const platform::Vector3& pos);
    platform::SceneObject* BuildPlant(const PlantData& data, const platform::Vector3& pos);
    platform::SceneObject* BuildCharacter(const CharacterData& data, const platform::Vector3& pos);
    platform::Vector3 CharacterPosition() const;

    bool registered = false;
};

}  // namespace Tillora

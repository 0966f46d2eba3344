#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/serialization/SaveClass.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/core/save/KeyedTable.h"

namespace Tillora {

class GroupData;
class ItemData;

// One container of items held in the save data under its uid: a player's inventory ("player_" + id),
// a player's equipment ("player_equip_" + id, keyed by EquipSlot value), a chest, a bag or a pot.
// Every "first" search walks `items` in its table order.
class InventoryData {
public:
    static constexpr int kDefaultSize = 99;
    static constexpr int kUndefinedStackLimit = 999;   // for ids that no item definition has

    RecordTable<int, InventoryItemData> items;   // slot index (or EquipSlot value) → record
    InventoryType type = InventoryType::None;
    std::string uid;
    int size = kDefaultSize;                     // index searches cover 0 to size - 1

    InventoryData() = default;
    InventoryData(InventoryType type_, std::string uid_);

    // ---- lookup in the current save data
    // Null for an empty uid; else the stored inventory, created with the type when missing.
    static std::shared_ptr<InventoryData> Get(InventoryType type, const std::string& uid);
    static std::shared_ptr<InventoryData> Get(InventoryType type, int player_id);
    static std::shared_ptr<InventoryData> GetEquip(InventoryType type, int player_id);
    static bool Exists(const std::string& uid);
    void FixData();

    // ---- slots
    std::shared_ptr<InventoryItemData> GetItem(int slot) const;
    const ItemData* GetItemData(int slot) const;
    bool HasItemIn(int slot) const;
    bool IsItemIn(const std::string& item_id, int slot) const;
    bool HasEmptySlot() const;
    int GetFirstEmptySlot() const;
    // The first record of the id holding at most slot_max, else the lowest empty index, else -1.
    int GetFirstItemSlot(const std::string& item_id, int slot_max) const;

    int CountItem(const std::string& item_id) const;
    bool HasItem(const std::string& item_id, int quantity = 1) const;
    int CountItemInGroup(const GroupData* group) const;
    bool HasItemInGroup(const GroupData* group, int quantity = 1) const;
    std::shared_ptr<InventoryItemData> GetFirstItemInGroup(const GroupData* group) const;

    // Whether AddItem would take the whole amount.
    bool CanTakeItem(const std::string& item_id, int quantity) const;
    static int GetStackLimit(const std::string& item_id);

    // ---- changes
    // Puts the amount where it fits without a stack above the item's limit: one stack when it
    // fits in one, else spread over stacks filled up to the limit; nothing when it does not fit.
    // Answers the (first) slot that received items, or -1.
    int AddItem(const std::string& item_id, int quantity, float durability, const std::string& uid);
    // Merges into the slot (no stack-limit test): same id sums and averages durability by quantity.
    void AddItemAt(const std::string& item_id, int slot, int quantity, float durability, const std::string& uid);
    void RemoveItemAt(int slot, int quantity);
    void RemoveItem(const std::string& item_id, int quantity);
    void SwapItemSlots(int slot1, int slot2);
    void AddItemDurability(int slot, float value);
    // Ages durability by frame seconds × game hours per real second; spent items become their container.
    void UpdateAllDurability(float game_speed);
    void UpdateAllDurability(float game_speed, float frame_seconds);

    // ---- equipment (keyed by EquipSlot value)
    void EquipItem(EquipSlot equip_slot, const std::string& item_id, float durability, const std::string& uid);
    void UnequipItem(EquipSlot equip_slot);
    std::shared_ptr<InventoryItemData> GetEquippedItem(EquipSlot equip_slot) const;
    bool HasEquippedItem(EquipSlot equip_slot) const;
    const ItemData* GetEquippedItemData(EquipSlot equip_slot) const;
    std::shared_ptr<InventoryItemData> GetEquippedWeapon() const;
    EquipSlot GetEquippedWeaponSlot() const;
    const ItemData* GetEquippedWeaponData() const;

    static void Describe(platform::SaveClass<InventoryData>& c) {
        c.Name("Tillora.InventoryData");
        c.Member("items", &InventoryData::items);
        c.Member("type", &InventoryData::type);
        c.Member("uid", &InventoryData::uid);
        c.Member("size", &InventoryData::size);
    }

private:
    void Store(int slot, std::shared_ptr<InventoryItemData> record);
    std::optional<int> FirstWeaponKey() const;
};

}  // namespace Tillora

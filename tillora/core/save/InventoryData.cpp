/*
 * Finds inventories through the current player data and works on their slots, where a missing
 * record and one with quantity 0 both count as empty. Adding first settles where the amount goes,
 * by a single slot search or by a spread plan, and then hands each portion to AddItemAt. Quantity
 * changes build a new record and pass it to Store, while durability changes edit the shared record
 * in place. Removal during a walk of the table is always put off until the walk has ended. The
 * equipment methods use the same table with the EquipSlot value as key.
 */
#include "tillora/core/save/InventoryData.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/ids/UniqueID.h"

namespace Tillora {

namespace {

bool HoldsSomething(const std::shared_ptr<InventoryItemData>& record) { return record && record->quantity > 0; }

}  // namespace

const ItemData* InventoryItemData::GetItem() const { return ItemData::Get(item_id); }

InventoryData::InventoryData(InventoryType type_, std::string uid_) : type(type_), uid(std::move(uid_)) {}

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, const std::string& uid) {
    PlayerData* data = PlayerData::Get();
    // Without save data the answer is null, so callers must test it even for a valid uid.
    return data ? data->GetInventory(type, uid) : nullptr;
}

std::shared_ptr<InventoryData> InventoryData::Get(InventoryType type, int player_id) {
    return Get(type, PlayerData::GetPlayerUID(player_id));
}

std::shared_ptr<InventoryData> InventoryData::GetEquip(InventoryType type, int player_id) {
    return Get(type, PlayerData::GetPlayerEquipUID(player_id));
}

bool InventoryData::Exists(const std::string& uid) {
    PlayerData* data = PlayerData::Get();
    return data && data->HasInventory(uid);
}

void InventoryData::FixData() {
    // Tables are never missing here: a file without one reads as an empty table.
}

std::shared_ptr<InventoryItemData> InventoryData::GetItem(int slot) const { return FindRecord(items, slot); }

const ItemData* InventoryData::GetItemData(int slot) const {
    auto record = GetItem(slot);
    return record ? record->GetItem() : nullptr;
}

bool InventoryData::HasItemIn(int slot) const { return HoldsSomething(GetItem(slot)); }

bool InventoryData::IsItemIn(const std::string& item_id, int slot) const {
    auto record = GetItem(slot);
    return HoldsSomething(record) && record->item_id == item_id;
}

bool InventoryData::HasEmptySlot() const { return GetFirstEmptySlot() >= 0; }

int InventoryData::GetFirstEmptySlot() const {
    // Walks indices and not the table, because an empty slot usually has no entry to find.
    for (int slot = 0; slot < size; ++slot) {
        if (!HasItemIn(slot)) return slot;
    }
    return -1;
}

int InventoryData::GetFirstItemSlot(const std::string& item_id, int slot_max) const {
    for (const auto& [slot, record] : items) {
        // slot_max is the room test: adding 5 to a limit of 20 passes 15, so a stack of 15 matches
        // and one of 16 is passed over.
        if (record && record->item_id == item_id && record->quantity <= slot_max) return slot;
    }
    return GetFirstEmptySlot();
}

int InventoryData::CountItem(const std::string& item_id) const {
    int count = 0;
    for (const auto& [slot, record] : items) {
        if (record && record->item_id == item_id) count += record->quantity;
    }
    return count;
}

// A quantity of 0 or less is met even by an empty inventory.
bool InventoryData::HasItem(const std::string& item_id, int quantity) const { return CountItem(item_id) >= quantity; }

int InventoryData::CountItemInGroup(const GroupData* group) const {
    int count = 0;
    for (const auto& [slot, record] : items) {
        if (!record) continue;
        const ItemData* item = record->GetItem();
        if (item && item->HasGroup(group)) count += record->quantity;
    }
    return count;
}

bool InventoryData::HasItemInGroup(const GroupData* group, int quantity) const {
    return CountItemInGroup(group) >= quantity;
}

std::shared_ptr<InventoryItemData> InventoryData::GetFirstItemInGroup(const GroupData* group) const {
    for (const auto& [slot, record] : items) {
        if (!HoldsSomething(record)) continue;
        const ItemData* item = record->GetItem();
        // This is the stored record itself, so a durability change made by the caller shows in the
        // inventory.
        if (item && item->HasGroup(group)) return record;
    }
    return nullptr;
}

int InventoryData::GetStackLimit(const std::string& item_id) {
    const ItemData* item = ItemData::Get(item_id);
    return item ? item->inventory_max : kUndefinedStackLimit;
}

namespace {

// One step of a spread plan: how much goes into which slot.
struct Portion {
    int slot;
    int quantity;
    bool merges;   // tops up a stack of the same item
};

// Where an amount larger than one stack goes: stacks of the item topped up to the limit in table
// order, then empty slots by index. Empty when the inventory cannot take all of it.
std::vector<Portion> PlanSpread(const InventoryData& inventory, const std::string& item_id, int quantity, int limit) {
    // For 50 items at a limit of 20 with stacks of 15 and 18, the plan tops up 5 and 2, then puts
    // 20, 20 and 3 into three empty slots. With only two empty slots, 3 are left over and the plan
    // comes back empty.
    std::vector<Portion> plan;
    int left = quantity;
    for (const auto& [slot, record] : inventory.items) {
        if (left == 0) break;
        // Records with quantity 0 are skipped because the second loop treats their slots as empty;
        // taking them here as well could plan the same slot twice.
        if (!record || record->item_id != item_id || record->quantity <= 0 || record->quantity >= limit) continue;
        const int take = std::min(left, limit - record->quantity);
        plan.push_back({slot, take, true});
        left -= take;
    }
    for (int slot = 0; slot < inventory.size && left > 0; ++slot) {
        if (inventory.HasItemIn(slot)) continue;
        const int take = std::min(left, limit);
        plan.push_back({slot, take, false});
        left -= take;
    }
    if (left > 0) plan.clear();
    return plan;
}

}  // namespace

bool InventoryData::CanTakeItem(const std::string& item_id, int quantity) const {
    const int limit = GetStackLimit(item_id);
    // Takes the same two branches as AddItem, so the answers agree as long as the inventory does
    // not change in between. A change to one needs the same change in the other.
    if (quantity > limit) return !PlanSpread(*this, item_id, quantity, limit).empty();
    return GetFirstItemSlot(item_id, limit - quantity) >= 0;
}

int InventoryData::AddItem(const std::string& item_id, int quantity, float durability, const std::string& uid) {
    if (item_id.empty() || quantity <= 0) return -1;
    const int limit = GetStackLimit(item_id);
    if (quantity <= limit) {
        const int slot = GetFirstItemSlot(item_id, limit - quantity);
        if (slot >= 0) AddItemAt(item_id, slot, quantity, durability, uid);
        return slot;
    }
    // The whole plan stands before the first slot is touched, so a failed add leaves the inventory
    // unchanged.
    const std::vector<Portion> plan = PlanSpread(*this, item_id, quantity, limit);
    if (plan.empty()) return -1;
    // One uid names one stack: the first new stack takes the given uid, later new stacks fresh ones.
    bool uidGiven = false;
    for (const Portion& p : plan) {
        std::string portionUid;
        if (p.merges) {
            // AddItemAt writes the uid it is given into the merged record, so the stack's own uid
            // is passed back to keep it. The record exists, since the plan marks only filled slots
            // as merges.
            portionUid = GetItem(p.slot)->uid;
        } else if (!uidGiven) {
            portionUid = uid;
            uidGiven = true;
        } else if (!uid.empty()) {
            // Reached only when a uid was given; without one, the new stacks all stay without.
            portionUid = UniqueID::GenerateUniqueID(11, 17);
        }
        AddItemAt(item_id, p.slot, p.quantity, durability, portionUid);
    }
    return plan.front().slot;
}

void InventoryData::AddItemAt(const std::string& item_id, int slot, int quantity, float durability,
                              const std::string& uid) {
    if (item_id.empty() || quantity <= 0 || slot < 0) return;
    auto present = GetItem(slot);
    if (HoldsSomething(present)) {
        // A slot held by another item is left alone, and the caller gets no sign of it.
        if (present->item_id != item_id) return;
        const int total = present->quantity + quantity;
        // Two items at 10 joined by three at 5 give (20 + 15) / 5 = 7 each. The total is above 0
        // because both quantities are.
        const float mean = (present->durability * static_cast<float>(present->quantity) +
                            durability * static_cast<float>(quantity)) /
                           static_cast<float>(total);
        // The old record is replaced, not edited, so anyone still holding it keeps seeing the old
        // quantity.
        Store(slot, std::make_shared<InventoryItemData>(item_id, total, mean, uid));
        return;
    }
    Store(slot, std::make_shared<InventoryItemData>(item_id, quantity, durability, uid));
}

void InventoryData::RemoveItemAt(int slot, int quantity) {
    if (slot < 0 || quantity < 0) return;
    auto present = GetItem(slot);
    if (!HoldsSomething(present)) return;
    const int left = present->quantity - quantity;
    // Asking for more than the slot holds empties it; the entry goes away instead of staying with
    // quantity 0.
    if (left <= 0) {
        items.Remove(slot);
        return;
    }
    Store(slot, std::make_shared<InventoryItemData>(present->item_id, left, present->durability, present->uid));
}

void InventoryData::RemoveItem(const std::string& item_id, int quantity) {
    if (item_id.empty() || quantity <= 0) return;
    // Slots and amounts are collected first because RemoveItemAt changes the table being walked.
    // Owing 10 with stacks of 4 and 8 plans 4 and 6, which leaves 2 in the second. When too few
    // are held, all of them go and the shortfall is not reported.
    std::vector<std::pair<int, int>> plan;
    int owed = quantity;
    for (const auto& [slot, record] : items) {
        if (owed <= 0) break;
        if (!HoldsSomething(record) || record->item_id != item_id) continue;
        const int take = std::min(owed, record->quantity);
        plan.emplace_back(slot, take);
        owed -= take;
    }
    for (const auto& [slot, take] : plan) RemoveItemAt(slot, take);
}

void InventoryData::SwapItemSlots(int slot1, int slot2) {
    // Both records are read before either is stored. An empty side reads as null, and Store turns
    // that into a removal, so swapping with an empty slot moves the item.
    auto first = GetItem(slot1);
    auto second = GetItem(slot2);
    Store(slot1, second);
    Store(slot2, first);
}

void InventoryData::AddItemDurability(int slot, float value) {
    // Reaching 0 here does not remove the item; UpdateAllDurability does that on its next run.
    if (auto record = GetItem(slot)) record->durability += value;
}

void InventoryData::UpdateAllDurability(float game_speed, float frame_seconds) {
    // Half a second at a speed of 0.2 game hours per second costs 0.1.
    const float spent = frame_seconds * game_speed;
    std::vector<int> used_up;
    for (const auto& [slot, record] : items) {
        if (!record) continue;
        const ItemData* item = record->GetItem();
        if (!item) continue;
        // Spoilage runs in every inventory, UsageTime only while the item is in an equipment
        // inventory.
        if (item->durability_type == DurabilityType::Spoilage ||
            (item->durability_type == DurabilityType::UsageTime && type == InventoryType::Equipment)) {
            record->durability -= spent;
        }
        // Tested apart from the ageing above, so an item worn down through AddItemDurability is
        // caught here too.
        if (item->HasDurability() && record->durability <= 0) used_up.push_back(slot);
    }
    for (int slot : used_up) {
        auto record = GetItem(slot);
        const ItemData* item = record->GetItem();
        // The quantity is read first because the removal empties the slot, which in turn lets the
        // container item go into it. Three spent items leave three containers.
        const int quantity = record->quantity;
        RemoveItemAt(slot, quantity);
        if (item->container_data) {
            AddItemAt(item->container_data->id, slot, quantity, item->container_data->durability,
                      UniqueID::GenerateUniqueID(11, 17));
        }
    }
}

void InventoryData::EquipItem(EquipSlot equip_slot, const std::string& item_id, float durability,
                              const std::string& uid) {
    // Replaces whatever the slot held without handing it back, so a caller that wants to keep the
    // old item must take it out first.
    items.Set(static_cast<int>(equip_slot), std::make_shared<InventoryItemData>(item_id, 1, durability, uid));
}

void InventoryData::UnequipItem(EquipSlot equip_slot) { items.Remove(static_cast<int>(equip_slot)); }

std::shared_ptr<InventoryItemData> InventoryData::GetEquippedItem(EquipSlot equip_slot) const {
    return GetItem(static_cast<int>(equip_slot));
}

bool InventoryData::HasEquippedItem(EquipSlot equip_slot) const {
    // Tests for a record only, whatever its quantity, unlike HasItemIn.
    return GetEquippedItem(equip_slot) != nullptr;
}

const ItemData* InventoryData::GetEquippedItemData(EquipSlot equip_slot) const {
    return GetItemData(static_cast<int>(equip_slot));
}

// Gives the key and not the record, so that GetEquippedWeapon and GetEquippedWeaponSlot settle on
// the same weapon when several are equipped.
std::optional<int> InventoryData::FirstWeaponKey() const {
    for (const auto& [slot, record] : items) {
        if (!record) continue;
        const ItemData* item = record->GetItem();
        if (item && item->IsWeapon()) return slot;
    }
    return std::nullopt;
}

std::shared_ptr<InventoryItemData> InventoryData::GetEquippedWeapon() const {
    const std::optional<int> key = FirstWeaponKey();
    return key ? GetItem(*key) : nullptr;
}

EquipSlot InventoryData::GetEquippedWeaponSlot() const {
    return static_cast<EquipSlot>(FirstWeaponKey().value_or(static_cast<int>(EquipSlot::None)));
}

const ItemData* InventoryData::GetEquippedWeaponData() const {
    auto weapon = GetEquippedWeapon();
    return weapon ? weapon->GetItem() : nullptr;
}

// A null record removes the entry, which keeps null entries from being written into the table.
void InventoryData::Store(int slot, std::shared_ptr<InventoryItemData> record) {
    if (record) {
        items.Set(slot, std::move(record));
    } else {
        items.Remove(slot);
    }
}

}  // namespace Tillora

// The equipment side of PlayerCharacterInventory: moving items between inventory slots and equip
// slots, wear of equipped items, and the visuals pinned to the character's attach points.
#include <set>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/inventory/InventoryRules.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {

namespace {

// The keys an equipment inventory uses: the equip slots Hand (10) to Slot10 (100).
bool IsEquipKey(int key) {
    // Key 15 fails the modulo, 110 the upper bound and 0 the lower one, so a key that passes can
    // be cast to EquipSlot.
    return key >= static_cast<int>(EquipSlot::Hand) && key <= static_cast<int>(EquipSlot::Slot10) && key % 10 == 0;
}

// A record can exist with quantity 0, so a slot counts as empty both without a record and with a
// spent one.
bool HoldsItem(const std::shared_ptr<InventoryItemData>& record) { return record && record->quantity > 0; }

}  // namespace

// ---- equipping

void PlayerCharacterInventory::EquipItem(int islot) { EquipItem(GetInventoryData().get(), islot); }

// Takes the target slot from the item's own data. An empty slot, an id without item data or an
// item that is not equipment changes nothing.
void PlayerCharacterInventory::EquipItem(InventoryData* inventory, int islot) {
    auto record = inventory ? inventory->GetItem(islot) : nullptr;
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item || item->type != ItemType::Equipment) return;
    EquipItemTo(inventory, islot, item->equip_slot);
}

void PlayerCharacterInventory::EquipItemTo(int islot, EquipSlot eslot) {
    EquipItemTo(GetInventoryData().get(), islot, eslot);
}

// Moves one unit into a free equip slot, or trades a single item with the one worn there. The slot
// match is the caller's job: EquipItem passes the item's own slot, and SwapWithEquipment compares
// the two before calling.
void PlayerCharacterInventory::EquipItemTo(InventoryData* inventory, int islot, EquipSlot eslot) {
    auto equip = GetEquipData();
    // Equip records are keyed by slot, not by index: none comes from an equipment inventory.
    if (!inventory || !equip || inventory->type == InventoryType::Equipment || eslot == EquipSlot::None) return;
    auto record = inventory->GetItem(islot);
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item || record->quantity <= 0) return;
    auto present = equip->GetEquippedItem(eslot);
    const ItemData* present_item = present ? present->GetItem() : nullptr;
    if (!present_item) {
        // One unit leaving a larger stack gets its own uid: the stack keeps the old one.
        const std::string uid = record->quantity > 1 ? InventoryRules::NewUID() : record->uid;
        // A stack of 3 under uid A leaves 2 under A and puts one on under a new uid, while a lone
        // item carries A along with it.
        equip->EquipItem(eslot, item->id, record->durability, uid);
        inventory->RemoveItemAt(islot, 1);
        return;
    }
    // The equipped item takes the emptied slot: a bag never lands in a bag inventory.
    if (record->quantity != 1 || item->type != ItemType::Equipment || InventoryRules::RefusesBag(*inventory, *present_item))
        return;
    // Copied by value, because both records belong to containers that the next four calls change.
    // Exactly one unit is required above, so that removing it leaves islot free for the item
    // coming off.
    const InventoryItemData incoming = *record;
    const InventoryItemData outgoing = *present;
    // Both places are cleared before either is filled. Adding the worn item first would meet the
    // incoming one still in islot.
    inventory->RemoveItemAt(islot, 1);
    equip->UnequipItem(eslot);
    equip->EquipItem(eslot, incoming.item_id, incoming.durability, incoming.uid);
    inventory->AddItemAt(outgoing.item_id, islot, 1, outgoing.durability, outgoing.uid);
}

// ---- unequipping

void PlayerCharacterInventory::UnequipItem(EquipSlot eslot) {
    // Looks for a destination before taking anything off: a bag needs an empty slot of the main
    // inventory, other items try the main inventory and then the bag. If nothing has room, the
    // item stays worn.
    auto equip = GetEquipData();
    auto record = equip ? equip->GetEquippedItem(eslot) : nullptr;
    if (!record) return;
    const InventoryItemData stack = *record;
    const ItemData* item = record->GetItem();
    auto inventory = GetInventoryData();
    if (item && item->IsBag()) {
        // A bag joins no stack: the stack would keep one uid, and with it one bag's contents.
        const int empty = inventory ? inventory->GetFirstEmptySlot() : -1;
        if (empty < 0) return;
        equip->UnequipItem(eslot);
        inventory->AddItemAt(stack.item_id, empty, 1, stack.durability, stack.uid);
        return;
    }
    // CanTakeItem is asked before UnequipItem, since once the slot is cleared this copy is the
    // only trace of the item.
    if (inventory && inventory->CanTakeItem(stack.item_id, 1)) {
        equip->UnequipItem(eslot);
        inventory->AddItem(stack.item_id, 1, stack.durability, stack.uid);
        return;
    }
    // Reached only when the main inventory cannot take the unit. Items that are bags have returned
    // above, so this path puts no bag inside another.
    auto bag = GetBagData();
    if (bag && item && bag->CanTakeItem(stack.item_id, 1)) {
        equip->UnequipItem(eslot);
        bag->AddItem(stack.item_id, 1, stack.durability, stack.uid);
    }
}

void PlayerCharacterInventory::UnequipItemTo(EquipSlot eslot, int islot) {
    UnequipItemTo(GetInventoryData().get(), eslot, islot);
}

// Aims at one given slot and has three outcomes: the item lands in an empty slot or joins a
// matching stack, it trades places with a single item made for the same equip slot, or nothing
// changes.
void PlayerCharacterInventory::UnequipItemTo(InventoryData* inventory, EquipSlot eslot, int islot) {
    auto equip = GetEquipData();
    auto record = equip ? equip->GetEquippedItem(eslot) : nullptr;
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!inventory || !item || inventory->type == InventoryType::Equipment || InventoryRules::RefusesBag(*inventory, *item))
        return;
    // A slot the inventory cannot show would hide the item.
    if (islot < 0 || islot >= inventory->size) return;
    const InventoryItemData moving = *record;
    auto there = inventory->GetItem(islot);
    // With inventory_max 5, a stack of 4 takes the unit and a stack of 5 does not. With
    // inventory_max 1, an identical single item fails this test and goes on to the trade below.
    const bool stacks = HoldsItem(there) && there->item_id == moving.item_id && there->quantity < item->inventory_max &&
                        !item->IsBag();
    if (!HoldsItem(there) || stacks) {
        equip->UnequipItem(eslot);
        inventory->AddItemAt(moving.item_id, islot, 1, moving.durability, moving.uid);
        return;
    }
    const ItemData* other = there->GetItem();
    // The trade removes one unit from islot, so a larger stack would still occupy it. Equal
    // equip_slot values keep the equip slot holding an item of the same kind of place.
    if (there->quantity != 1 || !other || other->type != ItemType::Equipment || other->equip_slot != item->equip_slot)
        return;
    const InventoryItemData incoming = *there;
    // Same order as in EquipItemTo: empty both sides, then fill both from the copies.
    inventory->RemoveItemAt(islot, 1);
    equip->UnequipItem(eslot);
    equip->EquipItem(eslot, incoming.item_id, incoming.durability, incoming.uid);
    inventory->AddItemAt(moving.item_id, islot, 1, moving.durability, moving.uid);
}

void PlayerCharacterInventory::SwapWithEquipment(InventoryData& first, int first_slot, InventoryData& second,
                                                 int second_slot) {
    // Either argument may be the equipment side. The references below sort them out, so the rest
    // of the method works the same for a drag in either direction.
    const bool first_is_equip = first.type == InventoryType::Equipment;
    // Between two equip slots nothing fits: each holds only items made for it.
    if (first_is_equip == (second.type == InventoryType::Equipment)) return;
    InventoryData& equipment = first_is_equip ? first : second;
    InventoryData& other = first_is_equip ? second : first;
    const int key = first_is_equip ? first_slot : second_slot;
    const int other_slot = first_is_equip ? second_slot : first_slot;
    // EquipItemTo and UnequipItemTo act on GetEquipData() and not on the reference passed here, so
    // the equipment of another owner must be turned away. The key is tested before the cast, as
    // slot indexes and equip keys are both plain ints.
    if (&equipment != GetEquipData().get() || !IsEquipKey(key)) return;
    const EquipSlot eslot = static_cast<EquipSlot>(key);
    auto record = other.GetItem(other_slot);
    // An empty slot on the other side means that the worn item moves there. If it holds something,
    // that item goes to the equip slot, and EquipItemTo trades when the slot is taken.
    if (!HoldsItem(record)) {
        UnequipItemTo(&other, eslot, other_slot);
        return;
    }
    const ItemData* item = record->GetItem();
    if (item && item->type == ItemType::Equipment && item->equip_slot == eslot) EquipItemTo(&other, other_slot, eslot);
}

// ---- using equipped items

void PlayerCharacterInventory::RemoveEquipItem(EquipSlot eslot) {
    // Takes the item out of its slot without giving it to an inventory, as when it is used up.
    auto equip = GetEquipData();
    auto record = equip ? equip->GetEquippedItem(eslot) : nullptr;
    const ItemData* item = record ? record->GetItem() : nullptr;
    if (!item) return;
    equip->UnequipItem(eslot);
    // An emptied tool stays in hand as what holds it, for instance a watering can's empty can.
    if (item->container_data) {
        // The container is a new item: it starts with the durability from its own data and a new
        // uid, in the slot just cleared.
        equip->EquipItem(eslot, item->container_data->id, item->container_data->durability, InventoryRules::NewUID());
    }
}

void PlayerCharacterInventory::UpdateAllEquippedItemsDurability(bool weapon, float value) {
    auto equip = GetEquipData();
    if (!equip) return;
    // The flag picks one group per call: true changes weapons only, false everything else.
    for (const auto& [slot, record] : equip->items) {
        const ItemData* item = record ? record->GetItem() : nullptr;
        if (!item || item->IsWeapon() != weapon) continue;
        // The value is added, so wear is passed as a negative number: durability 10 with -1
        // becomes 9. Items with another durability type are left alone, and nothing is taken off
        // here when the number reaches zero.
        if (item->durability_type == DurabilityType::UsageCount) record->durability += value;
    }
}

// ---- visuals

EquipAttach* PlayerCharacterInventory::GetEquipAttachment(EquipSlot slot, EquipSide side) const {
    if (slot == EquipSlot::None) return nullptr;
    // The first match in list order wins, and Default on either side fits anything. With a Left
    // and then a Right point for one slot, asking for Right skips the first, while asking for
    // Default returns the Left one.
    for (const auto& attach : equip_attachments) {
        if (!attach || attach->slot != slot) continue;
        if (side == EquipSide::Default || attach->side == EquipSide::Default || attach->side == side) return attach.get();
    }
    return nullptr;
}

Tillora::EquipItem* PlayerCharacterInventory::GetEquippedWeaponMesh() const {
    auto equip = GetEquipData();
    // The equip data names the weapon and equipped_items holds its visual. The result is therefore
    // null for a weapon equipped since the last UpdateEquippedVisuals, and for one whose prefab
    // has no EquipItem component.
    auto weapon = equip ? equip->GetEquippedWeapon() : nullptr;
    if (!weapon) return nullptr;
    auto it = equipped_items.find(weapon->item_id);
    return it == equipped_items.end() ? nullptr : it->second.mesh.get();
}

std::optional<WeaponTiming> PlayerCharacterInventory::WeaponTimingOverride() const {
    const Tillora::EquipItem* mesh = GetEquippedWeaponMesh();
    // Gives no value both without a weapon visual and when the visual does not ask to override the
    // timing.
    if (!mesh || !mesh->override_timing) return std::nullopt;
    return WeaponTiming{mesh->attack_windup, mesh->attack_windout};
}

std::optional<platform::Vector3> PlayerCharacterInventory::EquipAttachPosition(EquipSlot slot, EquipSide side) const {
    const EquipAttach* attach = GetEquipAttachment(slot, side);
    if (!attach) return std::nullopt;
    return attach->transform().position();
}

std::string PlayerCharacterInventory::WeaponAttackAnim(bool ranged) const {
    const Tillora::EquipItem* mesh = GetEquippedWeaponMesh();
    if (!mesh) return "";
    return ranged ? mesh->attack_ranged_anim : mesh->attack_melee_anim;
}

Tillora::EquipItem* PlayerCharacterInventory::GetEquippedItemMesh(EquipSlot slot) const {
    auto equip = GetEquipData();
    auto record = equip ? equip->GetEquippedItem(slot) : nullptr;
    if (!record) return nullptr;
    // Visuals are keyed by item id, not by slot, so two slots holding the same id share one
    // visual.
    auto it = equipped_items.find(record->item_id);
    return it == equipped_items.end() ? nullptr : it->second.mesh.get();
}

// Brings the spawned visuals in line with the equip data: missing ones are created, and those
// whose id is no longer worn are destroyed. Without equip data the set stays empty and every
// visual goes.
void PlayerCharacterInventory::UpdateEquippedVisuals() {
    std::set<std::string> equipped;
    if (auto equip = GetEquipData()) {
        for (const auto& [slot, record] : equip->items) {
            if (!record) continue;
            equipped.insert(record->item_id);
            if (!equipped_items.contains(record->item_id)) EquipAddedItem(record->item_id);
        }
    }
    // The ids are collected first because UnequipRemovedItem erases from equipped_items, which
    // would invalidate the iterator of a loop running over it.
    std::vector<std::string> removed;
    for (const auto& [id, visual] : equipped_items) {
        if (!equipped.contains(id)) removed.push_back(id);
    }
    for (const std::string& id : removed) UnequipRemovedItem(id);
}

void PlayerCharacterInventory::EquipAddedItem(const std::string& item_id) {
    EquippedVisual visual;
    const ItemData* item = ItemData::Get(item_id);
    if (item && item->equipped_prefab) {
        platform::SceneObject& object =
            world().Instantiate(*item->equipped_prefab, transform().position(), platform::Quaternion::identity);
        visual.object = &object;
        if (auto* mesh = object.GetComponent<Tillora::EquipItem>()) {
            mesh->data = item;
            // The attach points are looked up once, at creation. The left and right targets are
            // set only for prefabs that have the matching child.
            mesh->target = GetEquipAttachment(item->equip_slot, item->equip_side);
            if (mesh->child_left) mesh->target_left = GetEquipAttachment(item->equip_slot, EquipSide::Left);
            if (mesh->child_right) mesh->target_right = GetEquipAttachment(item->equip_slot, EquipSide::Right);
            visual.mesh = mesh;
        }
    }
    // Stored even when the item has no data or no prefab. The empty entry makes contains() true,
    // so UpdateEquippedVisuals does not try the same id again on each call.
    equipped_items[item_id] = visual;
}

void PlayerCharacterInventory::UnequipRemovedItem(const std::string& item_id) {
    auto it = equipped_items.find(item_id);
    if (it == equipped_items.end()) return;
    // The handle is copied out because erasing the entry destroys the one stored in it. It is
    // empty for items that spawned no object.
    const platform::Ref<platform::SceneObject> object = it->second.object;
    equipped_items.erase(it);
    if (object) world().Destroy(*object);
}

}  // namespace Tillora

/*
 * Puts equipment on or takes it off through the player's inventory part; the kind of inventory the
 * slot lies in decides which.
 */
#include "tillora/player/actions/ActionEquip.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

bool ActionEquip::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    return slot.item && slot.item->type == ItemType::Equipment;
}

void ActionEquip::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    if (!inventory || !slot.inventory) return;
    // An equipment cell's index is its equip slot.
    if (slot.inventory->type == InventoryType::Equipment && slot.equipment) {
        // The cast relies on cell order matching the EquipSlot values: cell 2 unequips the
        // EquipSlot whose value is 2.
        inventory->UnequipItem(static_cast<EquipSlot>(slot.index));
    } else {
        inventory->EquipItem(*slot.inventory, slot.index);
    }
}

}  // namespace Tillora

/*
 * Offers eating for a slot whose item is a Consumable and leaves the eating itself to the player's
 * inventory part, so the slot is not changed here.
 */
#include "tillora/player/actions/ActionEat.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

bool ActionEat::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    return slot.item && slot.item->type == ItemType::Consumable;
}

void ActionEat::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    // Without an inventory part or a slot inventory nothing happens.
    if (inventory && slot.inventory) inventory->EatItem(*slot.inventory, slot.index);
}

}  // namespace Tillora

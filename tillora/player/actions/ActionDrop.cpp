/*
 * Forwards the slot to the character's inventory, which carries out the drop; without an inventory
 * on either side nothing happens.
 */
#include "tillora/player/actions/ActionDrop.h"

#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

void ActionDrop::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    if (inventory && slot.inventory) inventory->DropItem(*slot.inventory, slot.index);
}

}  // namespace Tillora

/*
 * Swaps one unit of the slot for one filled item, once the target is known to be in the merge
 * group and the slot to hold its entry.
 */
#include "tillora/player/actions/ActionFill.h"

#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

void ActionFill::DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const {
    // Nothing is filled from a container the slot no longer holds.
    if (!select.HasGroup(merge_target.get()) || !ItemSlotEntry::Of(slot)) return;
    // Spent before the inventory part is looked up, so the unit goes even when the player has
    // none.
    slot.inventory->RemoveItemAt(slot.index, 1);
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    if (inventory && filled_item) inventory->GainItem(*slot.inventory, *filled_item, 1);
}

}  // namespace Tillora

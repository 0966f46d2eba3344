#include "tillora/player/actions/ActionCut.h"

#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

void ActionCut::DoAction(PlayerCharacterServices& character, const ActionSlot& slot, const ActionSlot&) const {
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    // No cut item from an item the slot no longer holds.
    if (!inventory || !cut_item || !ItemSlotEntry::Of(slot)) return;
    slot.inventory->RemoveItemAt(slot.index, 1);
    inventory->GainItem(*cut_item, 1, character.Position());
}

}  // namespace Tillora

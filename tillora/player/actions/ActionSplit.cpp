/*
 * Moves half of a stack into a free slot of the same inventory, after checking the stored record.
 */
#include "tillora/player/actions/ActionSplit.h"

#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

bool ActionSplit::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    auto entry = ItemSlotEntry::Of(slot);
    return entry && entry->quantity >= 2 && slot.inventory->HasEmptySlot();
}

void ActionSplit::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    // Tested again: the split reads the record, never a quantity a stale cell still shows.
    if (!CanDoAction(character, slot)) return;
    // A copy, since the id and durability are still needed after RemoveItemAt has worked on the
    // stored record.
    const InventoryItemData entry = *ItemSlotEntry::Of(slot);
    // Rounded down: a stack of 5 moves 2 and keeps 3, and the minimum of 2 means at least 1 moves.
    const int half = entry.quantity / 2;
    const int target = slot.inventory->GetFirstEmptySlot();
    slot.inventory->RemoveItemAt(slot.index, half);
    slot.inventory->AddItemAt(entry.item_id, target, half, entry.durability, UniqueID::GenerateUniqueID(11, 17));
}

}  // namespace Tillora

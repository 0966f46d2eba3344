/*
 * Checks a slot against the inventory it points into, so that actions work on what is really
 * stored, and finds a player's inventory part by player id.
 */
#include "tillora/player/actions/ItemSlotEntry.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"

namespace Tillora {

std::shared_ptr<InventoryItemData> ItemSlotEntry::Of(const ActionSlot& slot) {
    if (!slot.inventory || !slot.item) return nullptr;
    auto record = slot.inventory->GetItem(slot.index);
    // The id test catches a slot whose place now holds another item.
    if (!record || record->quantity <= 0 || record->item_id != slot.item->id) return nullptr;
    return record;
}

PlayerInventoryServices* ItemSlotEntry::InventoryOf(const PlayerCharacterServices& character) {
    return PlayerInventories().Get(ActionRules::PlayerIdOf(character));
}

}  // namespace Tillora

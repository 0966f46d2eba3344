/*
 * Moves whole batches from a slot into a Furnace. DoAction works out how many batches the slot can
 * supply, offers them to the furnace and charges the slot for those it took.
 */
#include "tillora/player/actions/ActionFurnace.h"

#include <cmath>

#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/Furnace.h"

namespace Tillora {

namespace {
Furnace* FurnaceOf(SelectableServices* select) {
    auto* selectable = dynamic_cast<Selectable*>(select);
    return selectable ? selectable->GetComponent<Furnace>() : nullptr;
}
}  // namespace

bool ActionFurnace::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot, SelectableServices* select) const {
    const Furnace* furnace = FurnaceOf(select);
    // One free space is enough here; whether the slot holds a full batch shows only in DoAction.
    return furnace && furnace->CountItemSpace() >= 1 && slot.inventory && slot.inventory->GetItem(slot.index) &&
           melt_item_quantity > 0;
}

void ActionFurnace::DoAction(PlayerCharacterServices&, const ActionSlot& slot, SelectableServices& select) const {
    Furnace* furnace = FurnaceOf(&select);
    auto entry = slot.inventory ? slot.inventory->GetItem(slot.index) : nullptr;
    const ItemData* ingredient = entry ? entry->GetItem() : nullptr;
    if (!furnace || furnace->CountItemSpace() < 1 || !entry || !ingredient || !melt_item || melt_item_quantity < 1) return;
    // Only whole batches count: 7 items at 3 per product give 2 batches, and 2 items give 0. The
    // check above keeps the divisor at 1 or more.
    const int batches = static_cast<int>(std::floor(static_cast<float>(entry->quantity) / static_cast<float>(melt_item_quantity)));
    const int put = furnace->PutItem(*ingredient, *melt_item, duration, batches);
    // If the furnace takes 1 of those 2 batches, 3 items leave the slot and 4 stay.
    if (put > 0) slot.inventory->RemoveItemAt(slot.index, melt_item_quantity * put);
}

}  // namespace Tillora

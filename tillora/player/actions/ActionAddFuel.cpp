/*
 * Turns one item of a slot into fuel for a fire pit in a single step, with the checks first so
 * that a refusal changes neither the pit nor the slot.
 */
#include "tillora/player/actions/ActionAddFuel.h"

#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/Firepit.h"

namespace Tillora {

void ActionAddFuel::DoAction(PlayerCharacterServices&, const ActionSlot& slot, SelectableServices& select) const {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    Firepit* fire = selectable ? selectable->GetComponent<Firepit>() : nullptr;
    auto entry = ItemSlotEntry::Of(slot);
    if (!fire || !entry || slot.inventory->CountItem(entry->item_id) < 1) return;
    // The amount comes from the pit, so different fuel items add the same.
    fire->AddFuel(fire->wood_add_fuel);
    slot.inventory->RemoveItemAt(slot.index, 1);
}

}  // namespace Tillora

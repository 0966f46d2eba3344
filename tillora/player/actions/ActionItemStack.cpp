/*
 * Moves items from a slot onto an ItemStack in the world. CanDoAction matches the two items by id
 * and asks for room; DoAction works out the amount from the slot's entry and the room left, and
 * takes from the slot exactly what it adds to the stack.
 */
#include "tillora/player/actions/ActionItemStack.h"

#include <algorithm>

#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
ItemStack* StackOf(SelectableServices* select) {
    auto* selectable = dynamic_cast<Selectable*>(select);
    return selectable ? selectable->GetComponent<ItemStack>() : nullptr;
}
}  // namespace

bool ActionItemStack::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot, SelectableServices* select) const {
    const ItemStack* stack = StackOf(select);
    return stack && stack->item && slot.item && stack->item->id == slot.item->id &&
           stack->GetItemCount() < stack->item_max;
}

void ActionItemStack::DoAction(PlayerCharacterServices&, const ActionSlot& slot, SelectableServices& select) const {
    ItemStack* stack = StackOf(&select);
    auto entry = ItemSlotEntry::Of(slot);
    if (!stack || !entry) return;
    // The stack never rises above its maximum: what does not fit stays in the slot.
    const int moved = std::min(entry->quantity, stack->item_max - stack->GetItemCount());
    // With 8 in the slot and 15 of 20 on the stack, 5 move and 3 stay. A stack at or above its
    // maximum gives 0 or less, and neither side changes.
    if (moved <= 0) return;
    slot.inventory->RemoveItemAt(slot.index, moved);
    stack->AddItem(moved);
}

}  // namespace Tillora

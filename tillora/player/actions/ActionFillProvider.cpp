/*
 * Fills a container from a world object's ItemProvider. CanDoAction looks at the provider alone;
 * DoAction asks again for stock, checks the merge group and the slot as well, and only then takes
 * from the provider, spends the container and gains the filled item.
 */
#include "tillora/player/actions/ActionFillProvider.h"

#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
// Null for a null select, for an object that is no Selectable and for one without the component;
// both callers test for it.
ItemProvider* ProviderOf(SelectableServices* select) {
    auto* selectable = dynamic_cast<Selectable*>(select);
    return selectable ? selectable->GetComponent<ItemProvider>() : nullptr;
}
}  // namespace

bool ActionFillProvider::CanDoAction(PlayerCharacterServices&, const ActionSlot&, SelectableServices* select) const {
    const ItemProvider* provider = ProviderOf(select);
    return provider && provider->HasItem();
}

void ActionFillProvider::DoAction(PlayerCharacterServices& character, const ActionSlot& slot,
                                  SelectableServices& select) const {
    ItemProvider* provider = ProviderOf(&select);
    // An emptied provider or a slot that no longer holds the container fills nothing.
    if (!provider || !provider->HasItem() || !select.HasGroup(merge_target.get()) || !ItemSlotEntry::Of(slot)) return;
    // Every check stands above this line, so provider and slot are both charged or neither is.
    provider->RemoveItem();
    provider->PlayTakeSound();
    slot.inventory->RemoveItemAt(slot.index, 1);
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    if (inventory && filled_item) inventory->GainItem(*slot.inventory, *filled_item, 1);
}

}  // namespace Tillora

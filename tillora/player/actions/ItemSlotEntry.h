#pragma once
#include <memory>

#include "tillora/core/actions/ActionSlot.h"

namespace Tillora {

class PlayerCharacterServices;
class PlayerInventoryServices;
struct InventoryItemData;

// What the item actions act on: the inventory record behind a slot, and the acting player's
// inventory part. A panel redraws its cells only now and then, so a slot may show what its
// inventory no longer holds; actions read the record, never the shown quantity.
class ItemSlotEntry {
public:
    // The record at the slot's index when it holds the slot's item with a quantity above 0, else null.
    static std::shared_ptr<InventoryItemData> Of(const ActionSlot& slot);
    static PlayerInventoryServices* InventoryOf(const PlayerCharacterServices& character);
};

}  // namespace Tillora

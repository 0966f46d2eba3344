#pragma once
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

class ItemSlot;

// The list of actions one player is offered on an item cell; the action selector of the interface
// implements it and registers under its player id. Item-slot panels open and hide it.
class ItemActionList {
public:
    virtual ~ItemActionList() = default;

    // Lists the item's plain actions that can run now on the cell.
    virtual void ShowActions(ItemSlot& slot) = 0;
    virtual void HideActions(bool instant) = 0;
};

// The players' item action lists, by player id.
PerPlayer<ItemActionList>& ItemActionLists();

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

class ItemData;
class PlayerInventoryServices;
class Selectable;

// Gives a built or placed object (a construction or a character) back to the player as its take
// item and removes it from the world. Offered in the selector; its test is the base's.
class ActionTake : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionTake>& d) { d.Inherit<SAction>(); }

private:
    // Each answers whether the object is of its kind with a definition; only then does it give
    // anything, and then no other kind is tried.
    static bool TakeConstruction(PlayerInventoryServices& inventory, Selectable& select);
    static bool TakeCharacter(PlayerInventoryServices& inventory, Selectable& select);
    // One unit into the inventory that can take it, with the object's uid; then the object goes.
    // Without such an inventory, or without an item to give, nothing happens.
    static void GiveBack(PlayerInventoryServices& inventory, Selectable& select, const ItemData* item,
                         float durability);
};

}  // namespace Tillora

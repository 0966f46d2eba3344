#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

class PlayerInventoryServices;
class Selectable;

// Gives a built object back to the player as its take item and removes it from the world. Offered
// in the selector; its test is the base's.
class ActionTake : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionTake>& d) { d.Inherit<SAction>(); }

private:
    // Answers whether the object is a construction with a definition; only then does it give
    // anything, and then no other kind is tried.
    static bool TakeConstruction(PlayerInventoryServices& inventory, Selectable& select);
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

class Selectable;

// Gives a placed object back to the player as its item, and removes the object.
class ActionTake : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionTake>& d) { d.Inherit<SAction>(); }

private:
    // Each answers whether the object was of its kind and was handed back.
    static bool TakeCharacter(PlayerCharacterServices& character, Selectable& select);
};

}  // namespace Tillora

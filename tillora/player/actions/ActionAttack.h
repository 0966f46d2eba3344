#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Sends the player after the object's destructible to strike it.
class ActionAttack : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionAttack>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/MAction.h"

namespace Tillora {

// A fuel item of the acting slot put on a fire pit: the pit gains its own `wood_add_fuel`, without
// a cap, and the slot loses one item.
class ActionAddFuel : public MAction {
public:
    using MAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionAddFuel>& d) { d.Inherit<MAction>(); }
};

}  // namespace Tillora

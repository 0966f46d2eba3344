#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Mounts the selected animal, when it can be ridden, is alive and the player can ride.
class ActionRide : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionRide>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

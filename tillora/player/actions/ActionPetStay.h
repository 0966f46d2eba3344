#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Tells the player's own pet to stay where it is; offered only while it follows.
class ActionPetStay : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionPetStay>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

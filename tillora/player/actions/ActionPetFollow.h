#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Tells the player's own pet to follow again; offered only while it stays.
class ActionPetFollow : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionPetFollow>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

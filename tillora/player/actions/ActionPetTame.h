#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Tames a pet that has no master yet: it becomes the player's.
class ActionPetTame : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionPetTame>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

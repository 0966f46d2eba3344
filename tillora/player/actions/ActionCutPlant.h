#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Cuts a plant back to its first stage where it stands, dropping its loot.
class ActionCutPlant : public AAction {
public:
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionCutPlant>& d) { d.Inherit<AAction>(); }
};

}  // namespace Tillora

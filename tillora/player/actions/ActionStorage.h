#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Opens the chest or other storage it is listed on.
class ActionStorage : public AAction {
public:
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionStorage>& d) { d.Inherit<AAction>(); }
};

}  // namespace Tillora

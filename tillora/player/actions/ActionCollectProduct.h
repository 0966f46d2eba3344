#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Takes one product waiting on a livestock animal: the player takes half a second, then gains it.
class ActionCollectProduct : public AAction {
public:
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionCollectProduct>& d) { d.Inherit<AAction>(); }
};

}  // namespace Tillora

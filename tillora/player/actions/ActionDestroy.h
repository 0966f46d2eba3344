#pragma once
#include <string>

#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Breaks a living destructible on use: it dies half a second later, whatever the player does
// meanwhile, while the player plays `animation` and waits.
class ActionDestroy : public AAction {
public:
    std::string animation;

    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionDestroy>& d) {
        d.Inherit<AAction>().Field("animation", &ActionDestroy::animation);
    }
};

}  // namespace Tillora

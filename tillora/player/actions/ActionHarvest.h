#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Picks the fruit of a bearing plant: the player takes half a second, then pays its energy and
// gains the fruit.
class ActionHarvest : public AAction {
public:
    float energy = 1;

    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionHarvest>& d) {
        d.Inherit<AAction>().Field("energy", &ActionHarvest::energy);
    }
};

}  // namespace Tillora

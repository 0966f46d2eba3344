#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Puts the plant a seed stands for into placement; the seed and the Energy are spent once it is
// planted.
class ActionPlant : public SAction {
public:
    float energy = 2;

    using SAction::CanDoAction;
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionPlant>& d) {
        d.Inherit<SAction>().Field("energy", &ActionPlant::energy);
    }
};

}  // namespace Tillora

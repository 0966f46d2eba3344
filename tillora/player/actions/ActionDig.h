#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Digs with the tool in an equipment slot: the nearest dig spot in range, else the nearest plant
// (which dies), after a progress wait; then Energy is paid and the tool wears.
class ActionDig : public SAction {
public:
    float dig_range = 2;
    float energy = 1;

    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    using SAction::CanDoAction;
    using SAction::DoAction;

    static void Declare(platform::Declaration<ActionDig>& d) {
        d.Inherit<SAction>().Field("dig_range", &ActionDig::dig_range).Field("energy", &ActionDig::energy);
    }
};

}  // namespace Tillora

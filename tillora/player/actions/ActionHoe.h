#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Hoes the ground `hoe_range` in front of the player with the tool in an equipment slot; the tool
// wears by one for each hoeing that is done.
class ActionHoe : public SAction {
public:
    float hoe_range = 1;

    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    using SAction::CanDoAction;
    using SAction::DoAction;

    static void Declare(platform::Declaration<ActionHoe>& d) { d.Inherit<SAction>().Field("hoe_range", &ActionHoe::hoe_range); }
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Eats one unit of a consumable slot: its eat values and timed bonuses go to the player, and its
// container, if any, comes back.
class ActionEat : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionEat>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

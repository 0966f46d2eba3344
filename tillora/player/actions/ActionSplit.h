#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Splits a stack in two: half of it, with the same durability and a new uid, goes into the
// inventory's first empty slot; an odd stack keeps the larger part in place.
class ActionSplit : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionSplit>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

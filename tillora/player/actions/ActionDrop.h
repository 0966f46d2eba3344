#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Drops the slot's whole stack into the world at the character, or places what it builds.
class ActionDrop : public SAction {
public:
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionDrop>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

/*
 * Declares an action on world objects that supplies both the test and the act itself, and takes
 * its declared fields from SAction without adding one.
 */
#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Re-arms a sprung trap.
class ActionSetTrap : public SAction {
public:
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using SAction::CanDoAction;
    using SAction::DoAction;

    static void Declare(platform::Declaration<ActionSetTrap>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

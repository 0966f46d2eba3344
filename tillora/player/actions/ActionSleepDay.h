#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Sleeps through to the next morning (a bed that skips the night).
class ActionSleepDay : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionSleepDay>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

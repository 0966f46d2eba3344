#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Puts the construction or character an item stands for into placement, at no cost; the item
// leaves its slot only once the thing is placed.
class ActionBuild : public SAction {
public:
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionBuild>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

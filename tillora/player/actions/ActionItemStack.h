#pragma once
#include "tillora/core/actions/MAction.h"

namespace Tillora {

// The acting slot's items put onto a world item stack of the same kind, as many as the stack
// has room for below its maximum; the rest stays in the slot.
class ActionItemStack : public MAction {
public:
    using MAction::CanDoAction;
    using MAction::DoAction;
    // A stack of the slot's item kind that is below its maximum; the group is left to the choosers.
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionItemStack>& d) { d.Inherit<MAction>(); }
};

}  // namespace Tillora

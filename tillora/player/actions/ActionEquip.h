#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Equips an Equipment item from its slot; from a cell of the equipment panel it unequips it.
class ActionEquip : public SAction {
public:
    using SAction::CanDoAction;
    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionEquip>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

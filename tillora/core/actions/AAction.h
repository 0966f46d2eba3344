#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// An action that runs by itself when its world object is used or its item slot is used; the
// first one in list order whose test passes wins.
class AAction : public SAction {
public:
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    // Runs when the item slot is merely selected (clicked).
    virtual void DoSelectAction(PlayerCharacterServices& character, const ActionSlot& slot) const;

    static void Declare(platform::Declaration<AAction>& d) { d.Inherit<SAction>(); }
};

}  // namespace Tillora

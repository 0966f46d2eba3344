#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Turns a slot of coins into the player's gold, as soon as the slot is used or merely selected.
class ActionGoldCoin : public AAction {
public:
    using AAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    void DoSelectAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;

    static void Declare(platform::Declaration<ActionGoldCoin>& d) { d.Inherit<AAction>(); }

private:
    void Convert(PlayerCharacterServices& character, const ActionSlot& slot) const;
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/AAction.h"

namespace Tillora {

// Opens the shop of the merchant it is listed on.
class ActionShop : public AAction {
public:
    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionShop>& d) { d.Inherit<AAction>(); }
};

}  // namespace Tillora

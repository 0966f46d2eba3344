#pragma once
#include "tillora/core/actions/MAction.h"

namespace Tillora {

// An item of the acting slot spent on a livestock animal of `merge_target` that has a product
// waiting (an empty bucket on a cow with milk): after half a second the slot loses one unit and
// the player gains the product.
class ActionCollectProductFill : public MAction {
public:
    using MAction::CanDoAction;
    using MAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionCollectProductFill>& d) { d.Inherit<MAction>(); }
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

// Cooks one item of the acting slot at an object of the group (a burning fire): after a progress
// wait the slot loses one item and the player gains one `cooked_item`. A cancelled wait spends
// nothing.
class ActionCook : public MAction {
public:
    AssetRef<ItemData> cooked_item;   // may be missing: the item is still spent
    float duration = 0.5f;            // seconds of the wait
    float energy = 1;

    using MAction::CanDoAction;
    using MAction::DoAction;
    // Only the energy: the group is left to the choosers.
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionCook>& d) {
        d.Inherit<MAction>()
            .Field("cooked_item", &ActionCook::cooked_item)
            .Field("duration", &ActionCook::duration)
            .Field("energy", &ActionCook::energy);
    }
};

}  // namespace Tillora

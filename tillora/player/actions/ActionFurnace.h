#pragma once
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

// Loads a furnace from the acting slot: every `melt_item_quantity` items make one `melt_item`
// over `duration` game hours, as many as the furnace accepts; only the items of accepted batches
// leave the slot.
class ActionFurnace : public MAction {
public:
    AssetRef<ItemData> melt_item;   // the product
    int melt_item_quantity = 1;     // ingredients per product
    float duration = 1;             // game hours

    using MAction::CanDoAction;
    using MAction::DoAction;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionFurnace>& d) {
        d.Inherit<MAction>()
            .Field("melt_item", &ActionFurnace::melt_item)
            .Field("melt_item_quantity", &ActionFurnace::melt_item_quantity)
            .Field("duration", &ActionFurnace::duration);
    }
};

}  // namespace Tillora

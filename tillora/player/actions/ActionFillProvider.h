#pragma once
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

// An empty container of the acting slot filled from a world item provider that still holds an
// item: the provider gives up one unit and the slot's unit becomes one `filled_item`.
class ActionFillProvider : public MAction {
public:
    AssetRef<ItemData> filled_item;   // may be missing: the container is still spent

    using MAction::CanDoAction;
    using MAction::DoAction;
    // Any object with a provider that holds an item; the group is left to the choosers.
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const override;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionFillProvider>& d) {
        d.Inherit<MAction>().Field("filled_item", &ActionFillProvider::filled_item);
    }
};

}  // namespace Tillora

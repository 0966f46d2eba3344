#pragma once
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

// An empty container of the acting slot applied to a world object of `merge_target` (a pond, a
// well): one unit of the slot becomes one `filled_item` in the same inventory.
class ActionFill : public MAction {
public:
    AssetRef<ItemData> filled_item;   // may be missing: the container is still spent

    using MAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionFill>& d) {
        d.Inherit<MAction>().Field("filled_item", &ActionFill::filled_item);
    }
};

}  // namespace Tillora

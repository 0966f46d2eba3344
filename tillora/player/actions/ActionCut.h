#pragma once
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/ItemData.h"

namespace Tillora {

// Merged with a tool of `merge_target`: one item of the acting slot becomes one `cut_item`; the
// tool is untouched.
class ActionCut : public MAction {
public:
    AssetRef<ItemData> cut_item;

    using MAction::DoAction;
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, const ActionSlot& slot_other) const override;

    static void Declare(platform::Declaration<ActionCut>& d) { d.Inherit<MAction>().Field("cut_item", &ActionCut::cut_item); }
};

}  // namespace Tillora

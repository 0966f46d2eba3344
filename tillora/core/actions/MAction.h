#pragma once
#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

// Applies the item of the acting slot (whose definition lists this action) to another slot's
// item or to a world object of `merge_target`.
class MAction : public SAction {
public:
    AssetRef<GroupData> merge_target;   // the group the other item or the world object must belong to

    // How far the slot form searches for a world object of the group.
    static constexpr float search_range = 999;

    using SAction::CanDoAction;
    using SAction::DoAction;
    // On an item slot: onto the nearest world object of the group. The run does not repeat the
    // test's range check.
    void DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const override;
    virtual void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, const ActionSlot& slot_other) const;
    virtual void DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const;
    // True when the other slot holds an item of the group.
    virtual bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, const ActionSlot& slot_other) const;
    // True when the object belongs to the group.
    virtual bool CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices* select) const;

    static void Declare(platform::Declaration<MAction>& d) {
        d.Inherit<SAction>().Field("merge_target", &MAction::merge_target);
    }
};

}  // namespace Tillora

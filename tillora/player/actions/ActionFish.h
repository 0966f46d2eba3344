#pragma once
#include "tillora/core/actions/SAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

// Fishes one catch from a spot that still holds some, with a rod of `fishing_rod` equipped; never
// while swimming.
class ActionFish : public SAction {
public:
    AssetRef<GroupData> fishing_rod;   // may be none

    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using SAction::CanDoAction;
    using SAction::DoAction;

    static void Declare(platform::Declaration<ActionFish>& d) {
        d.Inherit<SAction>().Field("fishing_rod", &ActionFish::fishing_rod);
    }
};

}  // namespace Tillora

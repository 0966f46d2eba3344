#pragma once
#include "tillora/core/actions/AAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

// Digs up the dig spot that is used, with an equipped tool of `required_item`: a progress wait,
// then the spot gives its loot, Energy is paid and the tool wears.
class ActionDigAuto : public AAction {
public:
    AssetRef<GroupData> required_item;   // may be none
    float energy = 1;

    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionDigAuto>& d) {
        d.Inherit<AAction>().Field("required_item", &ActionDigAuto::required_item).Field("energy", &ActionDigAuto::energy);
    }
};

}  // namespace Tillora

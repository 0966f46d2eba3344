#pragma once
#include "tillora/core/actions/AAction.h"
#include "tillora/core/data/AssetTypes.h"
#include "tillora/core/data/GroupData.h"

namespace Tillora {

// Waters a plant or a soil tile with the first equipped item of `required_item` (a watering
// can): a second of the player's progress wait, then the water item is spent, the target watered
// and the energy paid. A wait that is cancelled, or never starts, spends nothing.
class ActionWaterPlant : public AAction {
public:
    AssetRef<GroupData> required_item;   // may be none
    float energy = 1;

    bool CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;
    using AAction::CanDoAction;
    using AAction::DoAction;

    static void Declare(platform::Declaration<ActionWaterPlant>& d) {
        d.Inherit<AAction>().Field("required_item", &ActionWaterPlant::required_item).Field("energy", &ActionWaterPlant::energy);
    }

private:
    // Spends the first equipped water item; false when there is none any more.
    bool SpendWater(PlayerCharacterServices& character) const;
};

}  // namespace Tillora

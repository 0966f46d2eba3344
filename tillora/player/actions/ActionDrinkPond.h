#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Drinks from a pond or well: after half a second of the take animation the four amounts go to
// the attributes the player has.
class ActionDrinkPond : public SAction {
public:
    float drink_hp = 0;       // to Health
    float drink_energy = 0;   // to Energy
    float drink_hunger = 0;   // to Hunger
    float drink_happy = 0;    // to Happiness

    using SAction::DoAction;
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionDrinkPond>& d) {
        d.Inherit<SAction>()
            .Field("drink_hp", &ActionDrinkPond::drink_hp)
            .Field("drink_energy", &ActionDrinkPond::drink_energy)
            .Field("drink_hunger", &ActionDrinkPond::drink_hunger)
            .Field("drink_happy", &ActionDrinkPond::drink_happy);
    }
};

}  // namespace Tillora

#pragma once
#include "tillora/core/actions/SAction.h"

namespace Tillora {

// Lies down on a bed: the player sleeps on this action until it moves or acts. The rates are
// read by the sleeping player, not by the action.
class ActionSleep : public SAction {
public:
    float sleep_hp_hour = 0;        // added to Health per game hour of sleep
    float sleep_energy_hour = 0;    // to Energy
    float sleep_hunger_hour = 0;    // to Hunger
    float sleep_hapiness_hour = 0;  // to Happiness
    float sleep_speed_mult = 8;     // the game runs this much faster while the player sleeps

    // Only a construction (a bed that was built or placed) can be slept on.
    void DoAction(PlayerCharacterServices& character, SelectableServices& select) const override;

    static void Declare(platform::Declaration<ActionSleep>& d) {
        d.Inherit<SAction>()
            .Field("sleep_hp_hour", &ActionSleep::sleep_hp_hour)
            .Field("sleep_energy_hour", &ActionSleep::sleep_energy_hour)
            .Field("sleep_hunger_hour", &ActionSleep::sleep_hunger_hour)
            .Field("sleep_hapiness_hour", &ActionSleep::sleep_hapiness_hour)
            .Field("sleep_speed_mult", &ActionSleep::sleep_speed_mult);
    }
};

}  // namespace Tillora

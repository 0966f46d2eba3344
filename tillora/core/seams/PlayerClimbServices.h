#pragma once
#include "tillora/core/seams/PerPlayer.h"

namespace platform {
class SceneObject;
}

namespace Tillora {

// One player's climbing part, as world ladders reach it; the player layer implements it.
class PlayerClimbServices {
public:
    virtual ~PlayerClimbServices() = default;

    // Starts climbing the ladder on that object (its bounds and sides come from the ladder).
    virtual void Climb(platform::SceneObject& ladder) = 0;
};

// The players' climbing parts, by player id; a player without one is absent.
PerPlayer<PlayerClimbServices>& PlayerClimbs();

}  // namespace Tillora

#pragma once
#include "platform/core/EventList.h"

namespace Tillora {

// What the core announces to whoever listens above it; the core never waits for an answer.
class GameEvents {
public:
    // The first player has been dead long enough: the game is over (the interface shows its panel).
    static platform::EventList<>& GameOver();
};

}  // namespace Tillora

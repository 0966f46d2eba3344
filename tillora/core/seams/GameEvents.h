#pragma once
#include <string>

#include "platform/core/EventList.h"

namespace Tillora {

struct RegrowthData;

// What the core announces to whoever listens above it; the core never waits for an answer.
class GameEvents {
public:
    // The first player has been dead long enough: the game is over (the interface shows its panel).
    static platform::EventList<>& GameOver();

    // The game clock's countdowns reached 0 for a saved world object (its uid); the world layer
    // acts on the live object of that uid when the scene holds one.
    static platform::EventList<const std::string&>& DroppedItemSpoiled();    // the item spoils
    static platform::EventList<const std::string&>& ConstructionWornOut();   // the construction is killed
    // A regrowth record of the active scene is due: re-create its object. The record is removed
    // right after the event, so listeners copy what they keep.
    static platform::EventList<const std::string&, const RegrowthData&>& RegrowthDue();
};

}  // namespace Tillora

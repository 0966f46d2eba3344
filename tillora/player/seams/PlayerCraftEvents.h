#pragma once
#include "platform/core/EventList.h"

namespace Tillora {

class Buildable;
class CraftData;

// What the crafting part tells the other parts of its player (the animation driver follows it):
// the crafting part derives from this and raises the events.
class PlayerCraftEvents {
public:
    virtual ~PlayerCraftEvents() = default;

    platform::EventList<const CraftData&> onCraft;  // a craft completed
    platform::EventList<Buildable&> onBuild;        // a building was placed

    virtual bool IsCrafting() const = 0;            // a timed craft is under way
};

}  // namespace Tillora

/*
 * Owns the event lists, each a function-local static built on first access, so listeners and
 * announcers reach the same list whichever comes first.
 */
#include "tillora/core/seams/GameEvents.h"

namespace Tillora {

platform::EventList<>& GameEvents::GameOver() {
    static platform::EventList<> event;
    return event;
}

platform::EventList<const std::string&>& GameEvents::DroppedItemSpoiled() {
    // The uid travels by reference, so a listener that keeps it copies the string.
    static platform::EventList<const std::string&> event;
    return event;
}

platform::EventList<const std::string&>& GameEvents::ConstructionWornOut() {
    static platform::EventList<const std::string&> event;
    return event;
}

platform::EventList<const std::string&, const RegrowthData&>& GameEvents::RegrowthDue() {
    static platform::EventList<const std::string&, const RegrowthData&> event;
    return event;
}

}  // namespace Tillora

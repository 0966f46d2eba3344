/*
 * Holds the stations' non-template helpers; Show compares the state first, so stations can call it
 * every frame without repeating SetActive.
 */
#include "tillora/world/stations/StationRules.h"

#include "platform/log/Log.h"

namespace Tillora {

void StationRules::LogMissingUID(std::string_view feature) {
    platform::Log::Error("You must generate the UID to use the " + std::string(feature) + " feature.");
}

void StationRules::Show(platform::SceneObject* object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace Tillora

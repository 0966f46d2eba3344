/*
 * Holds the scene's exit zones in one shared registry and finds a zone by walking it in
 * registration order.
 */
#include "tillora/core/seams/ExitZoneServices.h"

namespace Tillora {

Registered<ExitZoneServices>& ExitZones() {
    static Registered<ExitZoneServices> registry;
    return registry;
}

ExitZoneServices* ExitZoneAt(int entry_index) {
    for (ExitZoneServices* zone : ExitZones().InOrder()) {
        if (zone->EntryIndex() == entry_index) return zone;
    }
    return nullptr;
}

}  // namespace Tillora

/*
 * Holds a single unowned pointer to the current panel; SetTooltip replaces it, and passing null
 * clears it.
 */
#include "tillora/core/seams/TooltipServices.h"

namespace Tillora {

namespace {
TooltipServices*& Slot() {
    static TooltipServices* services = nullptr;
    return services;
}
}  // namespace

TooltipServices* Tooltip() { return Slot(); }
void SetTooltip(TooltipServices* services) { Slot() = services; }

}  // namespace Tillora

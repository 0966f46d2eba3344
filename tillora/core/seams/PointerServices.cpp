/*
 * Holds a single unowned pointer to the current controller; SetPointer replaces it, and passing
 * null clears it.
 */
#include "tillora/core/seams/PointerServices.h"

namespace Tillora {

namespace {
PointerServices*& Slot() {
    static PointerServices* services = nullptr;
    return services;
}
}  // namespace

PointerServices* Pointer() { return Slot(); }
void SetPointer(PointerServices* services) { Slot() = services; }

}  // namespace Tillora

/*
 * Keeps the crafted-object service in one static pointer; Slot returns it by reference, so getter
 * and setter share it.
 */
#include "tillora/core/seams/CraftObjectServices.h"

namespace Tillora {

namespace {
CraftObjectServices*& Slot() {
    static CraftObjectServices* services = nullptr;
    return services;
}
}  // namespace

CraftObjectServices* CraftObjects() { return Slot(); }
void SetCraftObjects(CraftObjectServices* services) { Slot() = services; }

}  // namespace Tillora

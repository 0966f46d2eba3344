/*
 * Keeps the shared table of inventory parts, built on first call and returned by reference.
 */
#include "tillora/core/seams/PlayerInventoryServices.h"

namespace Tillora {

PerPlayer<PlayerInventoryServices>& PlayerInventories() {
    static PerPlayer<PlayerInventoryServices> registry;
    return registry;
}

}  // namespace Tillora

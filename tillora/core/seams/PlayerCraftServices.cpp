/*
 * Keeps the shared table of crafting parts, built on first call and returned by reference.
 */
#include "tillora/core/seams/PlayerCraftServices.h"

namespace Tillora {

PerPlayer<PlayerCraftServices>& PlayerCrafts() {
    static PerPlayer<PlayerCraftServices> registry;
    return registry;
}

}  // namespace Tillora

/*
 * Keeps the shared table of climbing parts as a function-local static, built on first call.
 */
#include "tillora/core/seams/PlayerClimbServices.h"

namespace Tillora {

PerPlayer<PlayerClimbServices>& PlayerClimbs() {
    static PerPlayer<PlayerClimbServices> registry;
    return registry;
}

}  // namespace Tillora

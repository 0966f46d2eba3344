/*
 * Holds the one registry of player attributes, built on first call.
 */
#include "tillora/core/seams/PlayerAttributeServices.h"

namespace Tillora {

PerPlayer<PlayerAttributeServices>& PlayerAttributes() {
    static PerPlayer<PlayerAttributeServices> registry;
    return registry;
}

}  // namespace Tillora

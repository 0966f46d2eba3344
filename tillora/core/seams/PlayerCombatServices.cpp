/*
 * Keeps the shared table of combat parts, built on first call and returned by reference.
 */
#include "tillora/core/seams/PlayerCombatServices.h"

namespace Tillora {

PerPlayer<PlayerCombatServices>& PlayerCombats() {
    static PerPlayer<PlayerCombatServices> registry;
    return registry;
}

}  // namespace Tillora

/*
 * Holds the one selector registry, built on first call and shared by every caller.
 */
#include "tillora/core/seams/ActionSelectorServices.h"

namespace Tillora {

PerPlayer<ActionSelectorServices>& ActionSelectors() {
    static PerPlayer<ActionSelectorServices> registry;
    return registry;
}

}  // namespace Tillora

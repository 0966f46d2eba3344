/*
 * Holds the one crafting panel registry, created when first asked for.
 */
#include "tillora/core/seams/CraftPanelServices.h"

namespace Tillora {

PerPlayer<CraftPanelServices>& CraftPanels() {
    static PerPlayer<CraftPanelServices> registry;
    return registry;
}

}  // namespace Tillora

/*
 * Holds the one navigator registry, built on first call and then shared.
 */
#include "tillora/core/seams/PanelNavigatorServices.h"

namespace Tillora {

PerPlayer<PanelNavigatorServices>& PanelNavigators() {
    static PerPlayer<PanelNavigatorServices> registry;
    return registry;
}

}  // namespace Tillora

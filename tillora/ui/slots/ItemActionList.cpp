/*
 * Holds the single registry of action lists, created at first use.
 */
#include "tillora/ui/slots/ItemActionList.h"

namespace Tillora {

PerPlayer<ItemActionList>& ItemActionLists() {
    static PerPlayer<ItemActionList> registry;
    return registry;
}

}  // namespace Tillora

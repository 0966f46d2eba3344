/*
 * Keeps the shared table of interfaces and the default ShowStorage, which ignores its arguments
 * and reports that nothing was shown.
 */
#include "tillora/core/seams/PlayerInterfaceServices.h"

namespace Tillora {

bool PlayerInterfaceServices::ShowStorage(PlayerCharacterServices&, const std::string&, int) { return false; }

PerPlayer<PlayerInterfaceServices>& PlayerInterfaces() {
    static PerPlayer<PlayerInterfaceServices> registry;
    return registry;
}

}  // namespace Tillora

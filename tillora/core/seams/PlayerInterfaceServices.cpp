#include "tillora/core/seams/PlayerInterfaceServices.h"

namespace Tillora {

PerPlayer<PlayerInterfaceServices>& PlayerInterfaces() {
    static PerPlayer<PlayerInterfaceServices> registry;
    return registry;
}

}  // namespace Tillora

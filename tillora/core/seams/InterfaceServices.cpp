/*
 * Holds the registered interface manager in a file-local pointer; registering another replaces it.
 */
#include "tillora/core/seams/InterfaceServices.h"

namespace Tillora {

namespace {
InterfaceServices* registered = nullptr;
}

InterfaceServices* Interface() { return registered; }
void SetInterface(InterfaceServices* services) { registered = services; }

}  // namespace Tillora

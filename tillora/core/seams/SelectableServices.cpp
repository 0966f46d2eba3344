#include "tillora/core/seams/SelectableServices.h"

namespace Tillora {

Registered<SelectableServices>& Selectables() {
    static Registered<SelectableServices> registry;
    return registry;
}

}  // namespace Tillora

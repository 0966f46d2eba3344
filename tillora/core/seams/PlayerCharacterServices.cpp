#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

PerPlayer<PlayerCharacterServices>& PlayerCharacters() {
    static PerPlayer<PlayerCharacterServices> registry;
    return registry;
}

}  // namespace Tillora

/*
 * Puts the PlayerCharacterCombat type into the platform's component registry, keyed by the string
 * of the same name.
 */
#include "tillora/player/combat/CombatContent.h"

#include "platform/content/ComponentRegistry.h"
#include "tillora/player/combat/PlayerCharacterCombat.h"

namespace Tillora {

void RegisterCombatContent() {
    platform::ComponentRegistry::Register<PlayerCharacterCombat>("PlayerCharacterCombat");
}

}  // namespace Tillora

#include "tillora/player/PlayerContent.h"

#include "platform/content/ComponentRegistry.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"

namespace Tillora {

void RegisterPlayerContent() {
    platform::ComponentRegistry::Register<PlayerCharacter>("PlayerCharacter");
    platform::ComponentRegistry::Register<PlayerCharacterJump>("PlayerCharacterJump");
}

}  // namespace Tillora

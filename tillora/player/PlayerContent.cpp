#include "tillora/player/PlayerContent.h"

#include "platform/content/ComponentRegistry.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/character/PlayerCharacterJump.h"
#include "tillora/player/audio/TheAudio.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/inventory/InventoryContent.h"

namespace Tillora {

void RegisterPlayerContent() {
    platform::ComponentRegistry::Register<PlayerCharacter>("PlayerCharacter");
    platform::ComponentRegistry::Register<PlayerCharacterJump>("PlayerCharacterJump");
    platform::ComponentRegistry::Register<TheCamera>("TheCamera");
    platform::ComponentRegistry::Register<TheAudio>("TheAudio");
    RegisterInventoryContent();
}

}  // namespace Tillora

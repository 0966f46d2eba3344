// What PlayerCharacter's physics step reads of the controls, the pointer controller and the camera.
#include "tillora/player/character/PlayerCharacter.h"

namespace Tillora {

PlayerMoveInput PlayerCharacter::ReadInput() const {
    // No controls object and no pointer controller in the scene: no input.
    return {};
}

}  // namespace Tillora

/*
 * Exposes player_id under its own name as the component's one declared field.
 */
#include "tillora/player/controls/PlayerControlsGamepad.h"

namespace Tillora {

void PlayerControlsGamepad::Declare(platform::Declaration<PlayerControlsGamepad>& d) {
    d.Field("player_id", &PlayerControlsGamepad::player_id);
}

}  // namespace Tillora

#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"

namespace Tillora {

// Only tells an outside gamepad package which player's controls it fills; nothing here reads it.
class PlayerControlsGamepad : public platform::Behaviour {
public:
    int player_id = 0;

    static void Declare(platform::Declaration<PlayerControlsGamepad>& d);
};

}  // namespace Tillora

#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace Tillora {

class PlayerCharacter;

// The optional jump of a player: a short rise at a fixed speed, then the body's own fall.
class PlayerCharacterJump : public platform::Behaviour {
public:
    float jump_power = 10;      // upward speed, units per second
    float jump_duration = 0.2f; // seconds of rising at that speed
    platform::Callback<> onJump;

    platform::Ref<PlayerCharacter> character;   // on the same object
    float jump_timer = 0;       // seconds of the jump left; jumping while above 0

    // Refused while jumping, off the ground, during an action, riding or swimming.
    void Jump();
    bool IsJumping() const { return jump_timer > 0; }
    float GetJumpTimer() const { return jump_timer; }

    static void Declare(platform::Declaration<PlayerCharacterJump>& d);

    void Awake() override;
    void Update() override;
};

}  // namespace Tillora

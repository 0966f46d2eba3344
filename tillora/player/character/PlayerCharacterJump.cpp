/*
 * Starts a jump by handing the body an upward fall vector and a countdown; the jump lasts while
 * that countdown is above zero.
 */
#include "tillora/player/character/PlayerCharacterJump.h"

#include "platform/core/Time.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/player/character/PlayerCharacter.h"

namespace Tillora {

void PlayerCharacterJump::Declare(platform::Declaration<PlayerCharacterJump>& d) {
    d.Field("jump_power", &PlayerCharacterJump::jump_power)
        .Field("jump_duration", &PlayerCharacterJump::jump_duration)
        .Operation("Jump", &PlayerCharacterJump::Jump);
}

void PlayerCharacterJump::Awake() { character = GetComponent<PlayerCharacter>(); }

void PlayerCharacterJump::Jump() {
    PlayerCharacter* body = character.get();
    if (!body || IsJumping()) return;
    // The timer alone would not stop a second jump in the air: the countdown can end while the
    // body is still off the ground.
    if (!body->IsGrounded() || body->is_action || body->IsRiding() || body->IsSwimming()) return;
    body->SetFallVect(platform::Vector3::up * jump_power);
    jump_timer = jump_duration;
    onJump.Invoke();
}

void PlayerCharacterJump::Update() {
    TheGame* game = TheGame::Get();
    // A pause freezes the countdown, so the jump resumes with the same time left.
    if (game && game->IsPaused()) return;
    if (character && character->IsDead()) return;
    jump_timer -= platform::Time::deltaTime();   // only the sign matters below 0
}

}  // namespace Tillora

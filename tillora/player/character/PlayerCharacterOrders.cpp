// The orders and timed actions of PlayerCharacter.
#include "platform/core/Routine.h"
#include "tillora/player/character/PlayerCharacter.h"

namespace Tillora {

namespace {

platform::Routine ActionRoutine(PlayerCharacter& character, float duration, std::function<void()> done) {
    character.is_action = true;
    co_await platform::WaitForSeconds(duration);
    character.is_action = false;
    if (done) done();
}

}  // namespace

void PlayerCharacter::TriggerAnim(const std::string& anim, const platform::Vector3& face_at, float duration) {
    FaceTorward(face_at);
    onTriggerAnim.Invoke(anim, duration);
}

void PlayerCharacter::TriggerAction(float duration, std::function<void()> done) {
    if (is_action) return;
    action_routine = StartRoutine(ActionRoutine(*this, duration, std::move(done)));
    can_cancel_action = false;
}

void PlayerCharacter::TriggerProgressAction(float duration, std::function<void()> done) {
    if (is_action) return;
    action_routine = StartRoutine(ActionRoutine(*this, duration, std::move(done)));
    can_cancel_action = true;
    StopMove();
}

void PlayerCharacter::CancelAction() {
    if (!can_cancel_action || !is_action) return;
    StopRoutine(action_routine);
    is_fishing = false;
    is_action = false;
}

void PlayerCharacter::UpdateKeyOrders() {}
void PlayerCharacter::SubscribeMouseHandlers() {}
void PlayerCharacter::UnsubscribeMouseHandlers() {}

}  // namespace Tillora

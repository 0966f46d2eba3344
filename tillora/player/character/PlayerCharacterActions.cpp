// The timed actions of PlayerCharacter: animation triggers, waits with or without a progress
// display, sleeping and fishing.
#include <utility>

#include "platform/core/Routine.h"
#include "platform/core/SceneObject.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/core/seams/ActionProgressDisplay.h"
#include "tillora/core/seams/ItemProviderServices.h"
#include "tillora/player/seams/PlayerAnimPart.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {

namespace {
constexpr float kFishDuration = 3;      // seconds counted by the fishing loop
constexpr float kFishTick = 0.02f;
constexpr float kFishCastDuration = 0.4f;

// The provider behind a weak handle to its component, or null once it is gone.
ItemProviderServices* ProviderOf(const platform::Ref<platform::Component>& holder) {
    return dynamic_cast<ItemProviderServices*>(holder.get());
}
}  // namespace

void PlayerCharacter::TriggerAnim(const std::string& anim, const platform::Vector3& face_at, float duration) {
    FaceTorward(face_at);
    if (onTriggerAnim) onTriggerAnim.Invoke(anim, duration);
}

std::string PlayerCharacter::TakeAnim() const { return character_anim ? character_anim->TakeAnim() : std::string(); }

void PlayerCharacter::TriggerAction(float duration, std::function<void()> done) {
    if (is_action) return;
    can_cancel_action = false;
    action_routine = StartRoutine(RunActionRoutine(duration, std::move(done)));
}

void PlayerCharacter::TriggerProgressAction(float duration, std::function<void()> done) {
    if (is_action) return;
    if (duration > 0.1f) {
        if (ActionProgressDisplay* display = CreateActionProgress(gameObject())) {
            display->SetDuration(duration);
            action_progress = &display->DisplayObject();
        }
    }
    can_cancel_action = true;
    action_routine = StartRoutine(RunActionRoutine(duration, std::move(done)));
    StopMove();
}

platform::Routine PlayerCharacter::RunActionRoutine(float action_duration, std::function<void()> callback) {
    is_action = true;
    co_await platform::WaitForSeconds(action_duration);
    is_action = false;
    if (callback) callback();
}

void PlayerCharacter::CancelAction() {
    if (!can_cancel_action || !is_action) return;
    if (action_routine) StopRoutine(action_routine);
    // The display may have removed itself already: the handle then reads as empty.
    if (ActionProgressDisplay* display = FindActionProgress(action_progress)) display->Remove();
    action_progress = nullptr;
    is_fishing = false;
    is_action = false;
}

void PlayerCharacter::Sleep(const ActionSleep* target) {
    if (is_sleep || !IsMovementEnabled() || !target) return;
    sleep_target = target;
    auto_move_attack = nullptr;
    auto_move = false;
    // A body still coasting from the walk would count as moving at the next step and wake up.
    StopMove();
    is_sleep = true;
    if (TheGame* game = TheGame::Get()) game->SetGameSpeedMultiplier(target->sleep_speed_mult);
}

void PlayerCharacter::FishItem(ItemProviderServices* source, int quantity) {
    // A cast asked for while another action runs would be dropped and leave the fishing pose on.
    if (!source || source->NbItem() <= 0 || is_action) return;
    is_fishing = true;
    FaceTorward(source->Position());
    platform::Ref<platform::Component> spot(&source->ProviderComponent());
    platform::Ref<PlayerCharacter> self(this);
    TriggerAction(kFishCastDuration, [self, spot, quantity] {
        if (self) self->action_routine = self->StartRoutine(self->FishRoutine(spot, quantity));
    });
}

platform::Routine PlayerCharacter::FishRoutine(platform::Ref<platform::Component> source, int quantity) {
    is_fishing = true;
    float timer = 0;
    while (is_fishing && timer < kFishDuration) {
        co_await platform::WaitForSeconds(kFishTick);
        timer += kFishTick;
        if (IsMoving()) is_fishing = false;
    }
    // The spot may have been emptied or destroyed during the wait: no catch from nothing.
    ItemProviderServices* provider = ProviderOf(source);
    if (is_fishing && provider && provider->NbItem() > 0) {
        provider->RemoveItem();
        provider->GainItem(*this, quantity);
    }
    is_fishing = false;
}

}  // namespace Tillora

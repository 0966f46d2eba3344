/*
 * Turns the player's state into animator parameters: Update polls the velocity for the walking
 * bool, while triggers arrive through the player's callback, subscribed in Awake and dropped in
 * OnDestroy. The player component must sit on the same object, whereas the animator may be on a
 * child.
 */
#include "talemoot/demo/character/PlayerCharacterAnimDemo.h"

#include <cmath>

#include "talemoot/demo/character/PlayerCharacterDemo.h"

namespace Talemoot::Demo {

platform::Ref<PlayerCharacterAnimDemo> PlayerCharacterAnimDemo::_instance;

PlayerCharacterAnimDemo* PlayerCharacterAnimDemo::Get() { return _instance.get(); }

void PlayerCharacterAnimDemo::Declare(platform::Declaration<PlayerCharacterAnimDemo>& d) {
    d.Field("move_anim", &PlayerCharacterAnimDemo::move_anim);
}

void PlayerCharacterAnimDemo::Awake() {
    _instance = this;
    character = GetComponent<PlayerCharacterDemo>();
    animator = GetComponentInChildren<platform::Animator>();
    if (character) {
        // The handler holds a Ref and not `this`, so a call arriving after destruction finds
        // nothing and returns.
        platform::Ref<PlayerCharacterAnimDemo> self(this);
        subscriptions_.Add(*character, &PlayerCharacterDemo::onTriggerAnim, [self](const std::string& anim, float duration) {
            if (PlayerCharacterAnimDemo* live = self.get()) live->OnTriggerAnim(anim, duration);
        });
    }
    if (!animator) SetEnabled(false);
}

void PlayerCharacterAnimDemo::OnDestroy() { subscriptions_.Clear(); }

void PlayerCharacterAnimDemo::Update() {
    if (!animator || !animator->enabled() || !character) return;
    const platform::Vector3 move = character->GetMove();
    // Height is left out, so falling alone is not walking. At move_speed 4 the bool turns on above
    // 1 unit per second.
    animator->SetBool(move_anim, std::sqrt(move.x * move.x + move.z * move.z) > character->move_speed * 0.25f);
}

void PlayerCharacterAnimDemo::OnTriggerAnim(const std::string& anim, float) {
    if (!anim.empty() && animator) animator->SetTrigger(anim);
}

}  // namespace Talemoot::Demo

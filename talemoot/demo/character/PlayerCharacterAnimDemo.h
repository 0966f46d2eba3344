#pragma once
#include <string>

#include "platform/animation/Animator.h"
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "talemoot/display/panels/Subscriptions.h"

namespace Talemoot::Demo {

class PlayerCharacterDemo;

// Drives the demo player's animator: the walking bool each frame and the triggers the player asks
// for. Without an animator it switches itself off. One per scene.
class PlayerCharacterAnimDemo : public platform::Behaviour {
public:
    std::string move_anim = "Move";   // the animator's bool for walking
    platform::Ref<PlayerCharacterDemo> character;
    platform::Ref<platform::Animator> animator;

    static PlayerCharacterAnimDemo* Get();

    void OnTriggerAnim(const std::string& anim, float duration);

    static void Declare(platform::Declaration<PlayerCharacterAnimDemo>& d);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;

    static platform::Ref<PlayerCharacterAnimDemo> _instance;
};

}  // namespace Talemoot::Demo

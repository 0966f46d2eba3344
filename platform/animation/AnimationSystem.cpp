#include "platform/animation/AnimationSystem.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace platform {

void AnimationSystem::Add(Animator& animator) { animators_.emplace_back(animator); }

void AnimationSystem::Animate(World& world, float deltaTime) {
    std::erase_if(animators_, [](const Ref<Animator>& a) { return !a; });
    // Events may create or destroy animators: those made now start next frame.
    auto snapshot = animators_;
    for (const Ref<Animator>& a : snapshot) {
        Animator* animator = a.get();
        if (!animator || &animator->world() != &world || !animator->isActiveAndEnabled()) continue;
        world.Guard("Animator", animator, [&] { animator->Advance(deltaTime); });
    }
}

}  // namespace platform

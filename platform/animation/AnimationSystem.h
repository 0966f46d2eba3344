#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/WorldSystem.h"

namespace platform {

class Animator;
class World;

// Advances every enabled animator of the world once per frame, after the routines, with the
// frame time, in the order the animators woke. Animators join it on their own when they wake.
class AnimationSystem : public WorldSystem {
public:
    explicit AnimationSystem(World&) {}

    void Add(Animator& animator);
    void Animate(World& world, float deltaTime) override;

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform

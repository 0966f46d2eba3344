#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class DampedTransform;
}  // namespace platform

// Sets up the damped rig constraint of its object at the first frame: aim kept, light damping.
class InitDamped : public platform::Behaviour {
public:
    static constexpr float kDamping = 0.1f;

    platform::Ref<platform::DampedTransform> dampedTransform;  // taken at the first frame

    static void Declare(platform::Declaration<InitDamped>& d);

    void Start() override;
};

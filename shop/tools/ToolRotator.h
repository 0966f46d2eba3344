#pragma once
#include "platform/core/Component.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// Spins the clipper's blade about its own up axis, one turn per second of physics steps.
class ToolRotator : public platform::Behaviour {
public:
    static constexpr float kDegreesPerStepSecond = 360.0f;

    static void Declare(platform::Declaration<ToolRotator>& d);

    void Update() override;
};

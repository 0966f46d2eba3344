#include "shop/tools/ToolRotator.h"

#include "platform/content/Declaration.h"
#include "platform/core/Time.h"
#include "platform/math/Vector3.h"

void ToolRotator::Update() {
    // Scaled by the physics step, not the frame: the blade turns the same angle every frame.
    transform().Rotate(platform::Vector3(0, kDegreesPerStepSecond * platform::Time::fixedDeltaTime(), 0));
}

void ToolRotator::Declare(platform::Declaration<ToolRotator>&) {}

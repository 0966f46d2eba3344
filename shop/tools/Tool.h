#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

// The clipper of the close-up shearing view.
class Tool : public platform::Behaviour {
public:
    static constexpr float kOffsetStep = 0.025f;  // units of lift per offsetValue

    platform::Ref<platform::SceneObject> defaultTransform;  // the rest pose
    int offsetValue = 1;  // lift off the reticle, in steps

    static void Declare(platform::Declaration<Tool>& d);
};

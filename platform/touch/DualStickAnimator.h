#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class Animator;
class CharacterMotor;
class Joystick;
class SceneObject;

// Links an on-screen joystick to a walking character: each frame while `activate` is set it
// gives the motor the stick's direction (x right, y forward; turned by the yaw of
// `relativeTo` when set) and the animator the stick's deflection as "Speed". The motor's own
// `speed` is the speed at full tilt. Clearing `activate` stops the motor's travel once and
// leaves motor and animator alone until it is set again.
class DualStickAnimator : public Component {
public:
    Ref<Joystick> joystick;         // may be missing: no input
    Ref<CharacterMotor> motor;      // may be missing: the one on the same object, found at creation
    Ref<Animator> animator;         // may be missing: the one on the object or below, found at creation
    Ref<SceneObject> relativeTo;    // may be missing: the stick's axes are the world's x and z
    bool activate = true;
    std::string speedParameter = "Speed";

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("joystick", &DualStickAnimator::joystick)
            .Field("motor", &DualStickAnimator::motor)
            .Field("animator", &DualStickAnimator::animator)
            .Field("relativeTo", &DualStickAnimator::relativeTo)
            .Field("activate", &DualStickAnimator::activate)
            .Field("speedParameter", &DualStickAnimator::speedParameter);
    }

    void Awake() override;
    void Update() override;
    // Reads input before game code runs.
    int ExecutionOrder() const override { return -100; }

private:
    bool wasActive_ = true;
};

}  // namespace platform

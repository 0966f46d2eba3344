/*
 * Passes joystick input to a character's motor and animator each frame, after Awake has looked up
 * whichever of the two was left unset.
 */
#include "platform/touch/DualStickAnimator.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Mathf.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/touch/Joystick.h"

namespace platform {

void DualStickAnimator::Awake() {
    if (!motor) motor = GetComponent<CharacterMotor>();
    if (!animator) animator = GetComponentInChildren<Animator>();
}

void DualStickAnimator::Update() {
    if (!activate) {
        // Zeroes the direction only on the first inactive frame, so other code can steer the motor
        // afterwards.
        if (wasActive_ && motor) motor->direction = Vector3::zero;
        wasActive_ = false;
        return;
    }
    wasActive_ = true;
    Vector2 stick = joystick && joystick->isActiveAndEnabled() ? joystick->Direction() : Vector2::zero;
    Vector3 dir{stick.x, 0, stick.y};
    if (relativeTo) {
        // Only the yaw: a camera looking down still walks the character along the ground.
        Vector3 f = relativeTo->transform().forward();
        // A forward of (1, 0, 0) gives a yaw of 90 degrees; the height f.y plays no part.
        float yaw = std::atan2(f.x, f.z) * Mathf::Rad2Deg;
        dir = Quaternion::Euler(0, yaw, 0) * dir;
    }
    if (motor) motor->direction = dir;
    if (animator) animator->SetFloat(speedParameter, stick.magnitude());
}

}  // namespace platform

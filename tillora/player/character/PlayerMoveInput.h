#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// What one physics step of the character reads of its controls, the pointer controller and the
// camera. A missing controls object or pointer controller gives the zero input.
struct PlayerMoveInput {
    platform::Vector3 move;            // the controls' move vector: x right, z forward, length at most 1
    bool controls_moving = false;      // the controls report movement
    bool gamepad = false;              // the controls use a gamepad
    platform::Vector2 freelook;        // the right stick
    bool joystick_active = false;      // the on-screen joystick is in use
    platform::Vector2 joystick_dir;    // length at most 1
    bool double_touch = false;         // two fingers touch
    platform::Quaternion camera_yaw = platform::Quaternion::identity;
    bool camera_free_rotation = false;
};

}  // namespace Tillora

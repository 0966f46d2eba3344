// What PlayerCharacter's physics step reads of the controls, the pointer controller and the camera.
#include "tillora/player/camera/TheCamera.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"

namespace Tillora {

PlayerMoveInput PlayerCharacter::ReadInput() const {
    PlayerMoveInput input;
    // A missing controls object or pointer controller gives no input of its own.
    if (const PlayerControls* controls = PlayerControls::Get(player_id)) {
        input.move = controls->GetMove();
        input.controls_moving = controls->IsMoving();
        input.gamepad = controls->IsGamePad();
        input.freelook = controls->GetFreelook();
    }
    if (const PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
        input.joystick_active = mouse->IsJoystickActive();
        input.joystick_dir = mouse->GetJoystickDir();
        input.double_touch = mouse->IsDoubleTouch();
    }
    if (const TheCamera* camera = TheCamera::Get()) {
        input.camera_yaw = camera->GetRotation();
        input.camera_free_rotation = camera->IsFreeRotation();
    }
    return input;
}

void PlayerCharacter::FaceFront() {
    platform::Vector3 front = transform().forward();
    if (const TheCamera* camera = TheCamera::Get()) front = camera->GetFacingFront();
    front.y = 0;
    FaceTorward(transform().position() + front.normalized());
}

}  // namespace Tillora

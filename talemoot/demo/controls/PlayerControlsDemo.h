#pragma once
#include <functional>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "talemoot/display/panels/Subscriptions.h"

namespace Talemoot::Demo {

// The demo's keyboard: movement keys, camera turn keys and two action keys, read each frame.
// Silent while the narrative pauses gameplay. One per scene.
class PlayerControlsDemo : public platform::Behaviour {
public:
    using MoveAction = std::function<platform::Vector2()>;
    using PressAction = std::function<bool()>;   // the button went down this frame

    int action_key1 = 32;        // Space
    int action_key2 = 13;        // Return
    int cam_rotate_left = 113;   // Q
    int cam_rotate_right = 101;  // E

    // Filled by an outside input package; a hook left unset is skipped.
    bool gamepad_linked = false;
    MoveAction gamepad_move;
    MoveAction gamepad_camera;
    PressAction gamepad_action;

    platform::Vector3 move;    // x right, z forward; length at most 1
    float rotate_cam = 0;      // -1 left, +1 right, summed
    bool press_action = false;
    bool paused = false;

    static PlayerControlsDemo* Get();

    platform::Vector3 GetMove() const { return move; }
    bool IsMoving() const { return move.magnitude() > 0.1f; }
    bool IsPressAction() const { return press_action; }
    float GetRotateCam() const { return rotate_cam; }
    bool IsPaused() const { return paused; }

    static void Declare(platform::Declaration<PlayerControlsDemo>& d);

    int ExecutionOrder() const override { return -50; }   // input before the game code that reads it
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Subscriptions subscriptions_;

    static platform::Ref<PlayerControlsDemo> _instance;
};

}  // namespace Talemoot::Demo

#pragma once
#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "talemoot/display/panels/Subscriptions.h"

namespace Talemoot::Demo {

// The demo's mouse: the floor point under the pointer, clicks on it (not over the UI), holds,
// scroll and pointer motion. Silent while the narrative pauses gameplay. One per scene.
class PlayerControlsMouseDemo : public platform::Behaviour {
public:
    int floor_layer = 512;   // layer 9
    platform::Callback<platform::Vector3> onClick, onRightClick;
    platform::Callback<platform::Vector3> onClickFloor;   // after onClick, with the same point

    bool using_mouse = false;     // moved or held within the last second
    float mouse_scroll = 0;
    platform::Vector2 mouse_delta;
    bool mouse_hold_left = false, mouse_hold_right = false;   // held and not over the UI
    bool paused = false;
    float using_timer = 0;
    platform::Vector3 last_pos;
    platform::Vector3 floor_pos;

    static PlayerControlsMouseDemo* Get();

    platform::Vector3 GetPointingPos() const { return floor_pos; }
    float GetMouseScroll() const { return mouse_scroll; }
    platform::Vector2 GetMouseDelta() const { return mouse_delta; }
    bool IsUsingMouse() const { return using_mouse; }
    bool IsMouseHold() const { return mouse_hold_left; }
    bool IsMouseHoldRight() const { return mouse_hold_right; }
    bool IsPaused() const { return paused; }
    float GetTouchZoom() const { return 0; }
    platform::Vector2 GetScreenPos() const;
    platform::Vector2 GetClampMousePos() const;
    platform::Ray GetMouseCameraRay() const;
    bool IsMouseOverUI() const;
    void OnMouseClick();
    void OnRightMouseClick();

    static void Declare(platform::Declaration<PlayerControlsMouseDemo>& d);

    int ExecutionOrder() const override { return -50; }   // input before the game code that reads it
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void RaycastFloorPos();

    Subscriptions subscriptions_;

    static platform::Ref<PlayerControlsMouseDemo> _instance;
};

}  // namespace Talemoot::Demo

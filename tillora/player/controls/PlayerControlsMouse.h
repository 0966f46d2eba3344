#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Callback.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"
#include "tillora/core/seams/PointerServices.h"

namespace platform {
class Camera;
}

namespace Tillora {

class Selectable;

// The scene's one pointer controller (mouse, or the first finger on a touch screen). Each frame
// it turns presses into game events (click, right click, release, hold, long click, click on the
// floor or on an object), drives the on-screen joystick from a drag and turns two fingers into a
// zoom and a rotation. The selectables and the floor under the pointer are ray-cast at the moment
// of each event, not every frame.
class PlayerControlsMouse : public platform::Behaviour, public PointerServices {
public:
    int selectable_layer = ~0;        // layer mask
    int floor_layer = 1 << 9;         // layer mask: layer 9 only
    float mobile_joystick_sensitivity = 0.08f;   // drag, in screen heights, of a full deflection
    float mobile_joystick_threshold = 0.02f;     // drag, in screen heights, below which there is none

    // Events; subscribers keep the token of Add and Remove it when they go. Positions are world points.
    platform::Callback<platform::Vector3> onClick;        // the clicked selectable's position, else the floor point
    platform::Callback<platform::Vector3> onRightClick;
    platform::Callback<platform::Vector3> onLongClick;
    platform::Callback<platform::Vector3> onHold;
    platform::Callback<platform::Vector3> onRelease;
    platform::Callback<platform::Vector3> onClickFloor;
    platform::Callback<Selectable&, platform::Vector3> onClickObject;

    // ---- run-time state
    float mouse_scroll = 0;
    platform::Vector2 mouse_delta;
    bool mouse_hold_left = false, mouse_hold_right = false;   // held in the game view
    float using_timer = 1;          // seconds since the pointer moved or a button was held in the game view
    float hold_timer = 0;           // of the current hold; reset when the long click fires
    float hold_total_timer = 0;     // of the current hold
    bool is_holding = false;        // a press that began in the game view is still held there
    bool has_mouse = false;         // the pointer has been used once; never cleared
    bool can_long_click = false;
    platform::Vector3 hold_start;   // pixels
    platform::Vector3 last_pos;     // pixels
    platform::Vector3 floor_pos;    // world point under the pointer at the last floor cast
    bool joystick_active = false;
    bool joystick_over_ui = false;  // the press began over the interface or outside the camera's view
    platform::Vector3 joystick_pos; // pixels
    platform::Vector3 joystick_dir; // x right, y up, z 0; length at most 1
    float zoom_value = 0;
    float rotate_value = 0;         // degrees
    bool is_zoom_mode = false;      // exactly two fingers touched last frame
    platform::Vector3 prev_touch1, prev_touch2;
    // Selectables under the pointer at the last cast, nearest ray hit first, each once.
    std::vector<platform::Ref<Selectable>> raycast_list;

    static PlayerControlsMouse* Get();

    bool IsMouseOverUI() const;
    bool IsMouseInsideCamera() const;
    bool IsInGameplay() const { return !IsMouseOverUI() && IsMouseInsideCamera(); }

    platform::Vector2 GetCursorPosition() const;
    platform::Ray GetMouseCameraRay() const;
    platform::Vector3 GetMousePosition() const;
    platform::Vector3 GetClampMousePos() const;
    platform::Vector2 GetScreenPos() const;
    platform::Vector3 GetMouseWorldPosition() const;
    platform::Vector3 GetPointingPos() const override { return floor_pos; }

    void RaycastSelectables();
    void RaycastFloorPos();
    void MobileCheckRaycast();
    // The clickable selectable of the last cast nearest to pos (within 99), or null.
    Selectable* GetNearestRaycastList(const platform::Vector3& pos) const;
    bool IsInRaycast(const Selectable& select) const;
    const std::vector<platform::Ref<Selectable>>& GetRaycastList() const { return raycast_list; }

    // Raise the event of that name now (nothing while the pointer is over the interface).
    void OnMouseClick();
    void OnRightMouseClick();
    void OnMouseRelease();
    void OnLongMouseClick();
    void OnMouseHold();

    bool IsUsingMouse() const { return using_timer <= 1; }
    bool IsMovingMouse(float offset) const override { return using_timer <= offset; }
    float GetTimeSinceLastMouseMove() const { return using_timer; }
    bool HasMouse() const { return has_mouse; }
    bool IsMouseHold() const override { return mouse_hold_left; }
    bool IsMouseHoldRight() const { return mouse_hold_right; }
    bool IsMouseHoldUI() const;
    float GetMouseHoldDuration() const { return hold_total_timer; }
    float GetMouseScroll() const { return mouse_scroll; }
    platform::Vector2 GetMouseDelta() const { return mouse_delta; }
    float GetTouchZoom() const { return zoom_value; }
    float GetTouchRotate() const { return rotate_value; }
    bool IsDoubleTouch() const;
    bool IsJoystickActive() const { return joystick_active; }
    platform::Vector2 GetJoystickPos() const { return {joystick_pos.x, joystick_pos.y}; }
    platform::Vector2 GetJoystickDir() const { return {joystick_dir.x, joystick_dir.y}; }

    // ---- what the world asks through its pointer seam
    // A fresh cast of the selectables under the pointer (the stored list is left as it is).
    std::vector<SelectableServices*> RaycastList() const override;
    bool IsInRaycast(const SelectableServices& select) const override;
    platform::Vector3 RayOrigin() const override;

    static void Declare(platform::Declaration<PlayerControlsMouse>& d);

    int ExecutionOrder() const override { return -50; }   // input before the game code that reads it
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // The camera controller's camera, else the engine's main camera; null when there is none.
    platform::Camera* ViewCamera() const;
    void CastSelectables(std::vector<platform::Ref<Selectable>>& out) const;
    void UpdateHold(float dt);
    void UpdateJoystick();
    void UpdateTouches();

    static platform::Ref<PlayerControlsMouse> _instance;
};

}  // namespace Tillora

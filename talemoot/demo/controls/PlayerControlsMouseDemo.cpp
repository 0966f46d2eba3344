/*
 * Follows the pointer across the floor and reports clicks, holds, scroll and motion. Update first
 * casts a ray through the pointer to refresh floor_pos, then handles clicks, which send that point
 * to the callbacks, and last works out holds and the idle countdown. Handlers therefore receive
 * the point found in the same frame, or the last one found if the ray meets nothing.
 */
#include "talemoot/demo/controls/PlayerControlsMouseDemo.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Plane.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "talemoot/demo/camera/TheCameraDemo.h"
#include "talemoot/demo/controls/PauseFollower.h"

namespace Talemoot::Demo {

namespace {
constexpr float kFloorRange = 100;
}  // namespace

platform::Ref<PlayerControlsMouseDemo> PlayerControlsMouseDemo::_instance;

PlayerControlsMouseDemo* PlayerControlsMouseDemo::Get() { return _instance.get(); }

void PlayerControlsMouseDemo::Declare(platform::Declaration<PlayerControlsMouseDemo>& d) {
    d.Field("floor_layer", &PlayerControlsMouseDemo::floor_layer)
        .Operation("OnMouseClick", &PlayerControlsMouseDemo::OnMouseClick)
        .Operation("OnRightMouseClick", &PlayerControlsMouseDemo::OnRightMouseClick);
}

void PlayerControlsMouseDemo::Awake() {
    _instance = this;
    // Without this starting value, the pointer's initial position would count as motion in the
    // first Update.
    last_pos = platform::Input::mousePosition();
}

void PlayerControlsMouseDemo::Start() { FollowNarrativePause(*this, subscriptions_); }

void PlayerControlsMouseDemo::OnDestroy() { subscriptions_.Clear(); }

void PlayerControlsMouseDemo::Update() {
    using platform::Input;
    if (paused) return;

    // Must come before the click handlers, which pass on floor_pos as it stands.
    RaycastFloorPos();
    if (Input::GetMouseButtonDown(0)) OnMouseClick();
    if (Input::GetMouseButtonDown(1)) OnRightMouseClick();

    mouse_scroll = Input::mouseScrollDelta().y;
    mouse_delta = platform::Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));

    const platform::Vector3 pointer = Input::mousePosition();
    if ((pointer - last_pos).magnitude() > 0.01f) {
        using_timer = 1;
        using_mouse = true;
        last_pos = pointer;
    }

    const bool over_ui = IsMouseOverUI();
    mouse_hold_left = Input::GetMouseButton(0) && !over_ui;
    mouse_hold_right = Input::GetMouseButton(1) && !over_ui;
    // A held button refills the countdown even when the pointer is still. Once both stop, a frame
    // time of 0.02 s brings it from 1 to 0 in about 50 frames, and using_mouse turns false.
    if (mouse_hold_left || mouse_hold_right) using_timer = 1;
    using_timer -= platform::Time::deltaTime();
    using_mouse = using_timer > 0;
}

// Tries colliders on floor_layer within kFloorRange first, then the flat plane y = 0, so a scene
// without floor colliders still gives a point. If both miss, floor_pos keeps its earlier value.
void PlayerControlsMouseDemo::RaycastFloorPos() {
    const platform::Ray ray = GetMouseCameraRay();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(ray, hit, kFloorRange, floor_layer)) {
        floor_pos = hit.point;
        return;
    }
    const platform::Plane ground({0, 1, 0}, platform::Vector3{});
    float enter = 0;
    // A positive enter puts the point ahead of the ray's start: from height 10 straight down,
    // enter is 10 and the point has y 0.
    if (ground.Raycast(ray, enter) && enter > 0) floor_pos = ray.GetPoint(enter);
}

platform::Vector2 PlayerControlsMouseDemo::GetScreenPos() const {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    return {pointer.x / static_cast<float>(platform::Screen::width()),
            pointer.y / static_cast<float>(platform::Screen::height())};
}

// Holds the pointer inside the screen in pixels: on a screen 800 wide, x = -5 becomes 0 and x =
// 900 becomes 800. GetMouseCameraRay depends on this to aim at the edge when the pointer is
// outside.
platform::Vector2 PlayerControlsMouseDemo::GetClampMousePos() const {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    return {std::clamp(pointer.x, 0.0f, static_cast<float>(platform::Screen::width())),
            std::clamp(pointer.y, 0.0f, static_cast<float>(platform::Screen::height()))};
}

platform::Ray PlayerControlsMouseDemo::GetMouseCameraRay() const {
    platform::Camera* cam = TheCameraDemo::GetCamera();
    const platform::Vector2 pos = GetClampMousePos();
    // With no camera the ray starts at the pixel position and runs along +z, so callers still get
    // a usable direction.
    if (!cam) return platform::Ray(platform::Vector3(pos.x, pos.y, 0), platform::Vector3(0, 0, 1));
    return cam->ScreenPointToRay(platform::Vector3(pos.x, pos.y, 0));
}

bool PlayerControlsMouseDemo::IsMouseOverUI() const {
    const platform::Vector3 pointer = platform::Input::mousePosition();
    return !platform::EventSystem::current().RaycastAll(platform::Vector2(pointer.x, pointer.y)).empty();
}

// Tests the UI itself because content can also call it as an operation, without passing through
// Update.
void PlayerControlsMouseDemo::OnMouseClick() {
    if (IsMouseOverUI()) return;
    onClick.Invoke(floor_pos);
    onClickFloor.Invoke(floor_pos);
}

void PlayerControlsMouseDemo::OnRightMouseClick() {
    if (IsMouseOverUI()) return;
    onRightClick.Invoke(floor_pos);
}

}  // namespace Talemoot::Demo

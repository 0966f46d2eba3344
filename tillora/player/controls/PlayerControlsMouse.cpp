/*
 * Once per frame Update samples the pointer, raises click and release events, refreshes the hold
 * state, then feeds the hold timers, the joystick and the two-finger gestures, in that order. The
 * event methods first refuse a pointer over the interface, then refresh raycast_list and floor_pos
 * through MobileCheckRaycast and only then invoke callbacks, so subscribers read a fresh cast.
 * Some queries answer from that stored state, while RaycastList casts again. With no view camera
 * the casts find nothing and floor_pos keeps its old value.
 */
#include "tillora/player/controls/PlayerControlsMouse.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/math/Plane.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Cursor.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/core/seams/PlayerInterfaceServices.h"
#include "tillora/player/camera/TheCamera.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {

// World units; also the exclusive starting bound of GetNearestRaycastList, so a selectable 99 or
// more from the given point is not picked.
constexpr float kSelectRange = 99;
constexpr float kFloorRange = 100;
// Seconds of a nearly still press before the long click.
constexpr float kLongClick = 0.5f;
// Seconds on hold_timer before hold events begin, once a long click is no longer possible.
constexpr float kHoldDelay = 0.2f;
constexpr float kLongClickSlop = 5;   // pixels

// A finger lifted this frame no longer counts.
bool Touching(const platform::Touch& t) {
    return t.phase != platform::TouchPhase::Ended && t.phase != platform::TouchPhase::Canceled;
}

// Positions of the fingers on the screen.
std::vector<platform::Vector2> TouchingFingers() {
    std::vector<platform::Vector2> out;
    for (const platform::Touch& t : platform::Input::touches()) {
        if (Touching(t)) out.push_back(t.position);
    }
    return out;
}

// Drags and pinches are divided by this, so the same gesture in screen fractions gives the same
// value at each resolution.
float ScreenHeight() { return static_cast<float>(platform::Screen::height()); }

// Caps the length at 1 and leaves shorter vectors as they are: (3, 4, 0) becomes (0.6, 0.8, 0),
// while (0.3, 0, 0) is kept. A near-zero vector becomes exactly zero.
platform::Vector3 Limit(const platform::Vector3& v) {
    float len = v.magnitude();
    if (len < 0.00001f) return {};
    return len > 1 ? v / len : v;
}

// The signed angle in degrees from a to b, positive counter-clockwise.
float SignedAngle(const platform::Vector2& a, const platform::Vector2& b) {
    // The root of the product of both squared lengths is the product of the lengths. It is near
    // zero when two fingers share a point, and the division below must not run then.
    double r = std::sqrt(static_cast<double>(a.sqrMagnitude()) * b.sqrMagnitude());
    if (r < 1e-15) return 0;
    // Rounding can push the cosine slightly past 1, where acos would return NaN.
    double k = std::clamp(platform::Vector2::Dot(a, b) / r, -1.0, 1.0);
    float angle = static_cast<float>(std::acos(k)) * 57.29578f;
    // The sign of the cross product gives the side: from (1, 0) to (0, 1) it is 1, so the result
    // is +90; the other way round gives -90.
    return (a.x * b.y - a.y * b.x) >= 0 ? angle : -angle;
}

}  // namespace

platform::Ref<PlayerControlsMouse> PlayerControlsMouse::_instance;

PlayerControlsMouse* PlayerControlsMouse::Get() { return _instance.get(); }

void PlayerControlsMouse::Declare(platform::Declaration<PlayerControlsMouse>& d) {
    d.Field("selectable_layer", &PlayerControlsMouse::selectable_layer)
        .Field("floor_layer", &PlayerControlsMouse::floor_layer)
        .Field("mobile_joystick_sensitivity", &PlayerControlsMouse::mobile_joystick_sensitivity)
        .Field("mobile_joystick_threshold", &PlayerControlsMouse::mobile_joystick_threshold);
}

// ---- lifecycle

void PlayerControlsMouse::Awake() {
    // The controller that wakes last takes over both the static instance and the pointer seam.
    _instance = this;
    SetPointer(this);
    // Starting from the present position keeps the first Update from taking it for a movement.
    last_pos = GetMousePosition();
}

void PlayerControlsMouse::OnDestroy() {
    // Withdraws only its own registration, so a controller that has since taken over stays in
    // place.
    if (Pointer() == this) SetPointer(nullptr);
    if (_instance.get() == this || !_instance) _instance = nullptr;
}

void PlayerControlsMouse::Update() {
    using platform::Input;
    const float dt = platform::Time::deltaTime();
    const platform::Vector3 pointer = GetMousePosition();

    // Presses of this frame, in the game view only; a release anywhere off the interface.
    const bool in_view = IsInGameplay();
    const bool press_left = Input::GetMouseButtonDown(0);
    // The hold state is set up before the click is raised, so subscribers of onClick already see a
    // new hold with both timers at zero.
    if (press_left && in_view) {
        hold_start = pointer;
        can_long_click = true;
        is_holding = true;
        hold_timer = 0;
        hold_total_timer = 0;
        OnMouseClick();
    }
    // Only a press that began (and stayed) in the game view is released into the world: a finger
    // sliding off a button must not act there.
    if (Input::GetMouseButtonUp(0) && is_holding && !IsMouseOverUI()) {
        // is_holding still carries last frame's value here, because it is refreshed further down.
        // Moving that refresh above this test would clear it on the frame of the release, and
        // onRelease would not fire after a normal hold.
        MobileCheckRaycast();
        onRelease.Invoke(floor_pos);
    }
    if (Input::GetMouseButtonDown(1) && in_view) OnRightMouseClick();

    mouse_scroll = Input::mouseScrollDelta().y;
    mouse_delta = {Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y")};

    // last_pos moves only together with the timer reset, so a very slow drift adds up until it
    // exceeds 0.01 pixels and counts as use.
    if (platform::Vector3::Distance(pointer, last_pos) > 0.01f) {
        using_timer = 0;
        last_pos = pointer;
    }

    mouse_hold_left = Input::GetMouseButton(0) && in_view;
    mouse_hold_right = Input::GetMouseButton(1) && in_view;
    if (mouse_hold_left || mouse_hold_right) using_timer = 0;
    // Added after the resets, so a frame with activity ends at dt and not at 0. The timer starts
    // at 1, so an untouched pointer passes 1 in the first frame with a positive dt and has_mouse
    // stays false.
    using_timer += dt;
    if (using_timer <= 1) has_mouse = true;

    // Leaving the game view ends the hold for good: coming back with the button still down sets
    // mouse_hold_left again, but is_holding needs a new press.
    is_holding = is_holding && mouse_hold_left;
    // Once lost, the chance does not return within the same press, even if the pointer goes back
    // to where it started.
    can_long_click = can_long_click && mouse_hold_left && platform::Vector3::Distance(pointer, hold_start) < kLongClickSlop;
    UpdateHold(dt);

    // A press outside the camera's view drives nothing, like one over the interface: the joystick
    // origin is only taken inside it.
    if (press_left) {
        // Decided at the press and kept until the next one, so a drag that starts on a button does
        // not become a joystick when it slides into the view.
        joystick_over_ui = !in_view;
        if (in_view) {
            joystick_pos = pointer;
            joystick_dir = {};
            joystick_active = false;
        }
    }
    UpdateJoystick();
    // Runs after UpdateJoystick, which may have switched the joystick on in this same frame; with
    // two fingers down this call switches it off again.
    UpdateTouches();
}

// A still press raises one long click after 0.5 s; hold_timer restarts, and after another 0.2 s
// onHold fires in each frame until release. A press dragged 5 pixels or more skips the long click
// and starts holding as soon as hold_timer exceeds 0.2. hold_total_timer is not restarted by the
// long click.
void PlayerControlsMouse::UpdateHold(float dt) {
    if (!is_holding) return;
    hold_timer += dt;
    hold_total_timer += dt;
    if (can_long_click && hold_timer > kLongClick) {
        hold_timer = 0;
        can_long_click = false;
        OnLongMouseClick();
    } else if (!can_long_click && hold_timer > kHoldDelay) {
        OnMouseHold();
    }
}

void PlayerControlsMouse::UpdateJoystick() {
    if (!platform::Input::GetMouseButton(0)) {
        joystick_active = false;
        joystick_dir = {};
        return;
    }
    if (joystick_over_ui) return;
    const platform::Vector3 pointer = GetMousePosition();
    // On a screen 1000 pixels high, a drag of 40 pixels gives 0.04, which the default sensitivity
    // of 0.08 turns into half deflection; 80 pixels or more give the full 1. A drag of 10 pixels
    // is 0.01, under the default threshold of 0.02, and gives none.
    platform::Vector3 offset = platform::Vector3{pointer.x - joystick_pos.x, pointer.y - joystick_pos.y, 0} / ScreenHeight();
    float dist = offset.magnitude();
    // Only switched on here: a drag back to the centre zeroes the direction but leaves the
    // joystick active until the button is up or two fingers touch.
    if (dist > mobile_joystick_threshold) joystick_active = true;
    joystick_dir = Limit(offset / mobile_joystick_sensitivity);
    if (dist < mobile_joystick_threshold) joystick_dir = {};
}

// The first frame with two fingers only stores their positions, since there is nothing to compare
// with; values follow from the second. Fingers going from 200 to 300 pixels apart on a 1000 pixel
// high screen give a zoom of 0.1. A third finger, or a lifted one, ends the gesture.
void PlayerControlsMouse::UpdateTouches() {
    zoom_value = 0;
    rotate_value = 0;
    std::vector<platform::Vector2> fingers = TouchingFingers();
    if (fingers.size() != 2) {
        is_zoom_mode = false;
        return;
    }
    platform::Vector2 p1 = fingers[0], p2 = fingers[1];
    if (is_zoom_mode) {
        platform::Vector2 q1 = prev_touch1, q2 = prev_touch2;
        zoom_value = ((p1 - p2).magnitude() - (q1 - q2).magnitude()) / ScreenHeight();
        // A turn of 90 degrees within one frame is cut to 45.
        rotate_value = std::clamp(SignedAngle(q2 - q1, p2 - p1), -45.0f, 45.0f);
    }
    prev_touch1 = {p1.x, p1.y, 0};
    prev_touch2 = {p2.x, p2.y, 0};
    is_zoom_mode = true;
    joystick_active = false;
}

// ---- events

void PlayerControlsMouse::OnMouseClick() {
    if (IsMouseOverUI()) return;
    MobileCheckRaycast();
    // Among the objects along the ray, the one closest to the floor point wins, not the one
    // closest to the camera.
    Selectable* select = GetNearestRaycastList(floor_pos);
    if (select) {
        platform::Ref<Selectable> keep = select;   // a subscriber of onClick may destroy it
        onClick.Invoke(select->GetPosition());
        if (keep) onClickObject.Invoke(*keep, floor_pos);
    } else {
        onClick.Invoke(floor_pos);
        onClickFloor.Invoke(floor_pos);
    }
}

void PlayerControlsMouse::OnRightMouseClick() {
    if (IsMouseOverUI()) return;
    MobileCheckRaycast();
    onRightClick.Invoke(floor_pos);
}

// Update does not go through here: it raises onRelease itself and also demands that the press
// began in the view. This one asks only that the pointer is off the interface.
void PlayerControlsMouse::OnMouseRelease() {
    if (IsMouseOverUI()) return;
    MobileCheckRaycast();
    onRelease.Invoke(floor_pos);
}

void PlayerControlsMouse::OnLongMouseClick() {
    if (IsMouseOverUI()) return;
    MobileCheckRaycast();
    onLongClick.Invoke(floor_pos);
}

void PlayerControlsMouse::OnMouseHold() {
    if (IsMouseOverUI()) return;
    MobileCheckRaycast();
    onHold.Invoke(floor_pos);
}

// ---- casts

void PlayerControlsMouse::RaycastSelectables() {
    raycast_list.clear();
    CastSelectables(raycast_list);
}

// Under a blocking panel or in build mode nothing is added, so a click there goes to the floor.
// One selectable with several colliders on the ray is listed once.
void PlayerControlsMouse::CastSelectables(std::vector<platform::Ref<Selectable>>& out) const {
    InterfaceServices* ui = Interface();
    if (ui && ui->IsBlockingPanelOpened()) return;
    PlayerInterfaceServices* hud = PlayerInterfaces().First();
    if (hud && hud->IsBuildMode()) return;
    if (!ViewCamera()) return;
    // Hits come nearest first, so the list keeps the ray's order and ties stay deterministic.
    for (const platform::RaycastHit& hit : platform::Physics::RaycastAll(GetMouseCameraRay(), kSelectRange, selectable_layer)) {
        if (!hit.collider) continue;
        Selectable* select = hit.collider->GetComponentInParent<Selectable>();
        bool listed = std::any_of(out.begin(), out.end(), [select](const platform::Ref<Selectable>& s) { return s.get() == select; });
        if (select && !listed) out.emplace_back(select);
    }
}

// Tries the floor colliders first and then the horizontal plane at height 0. A ray that meets
// neither, such as one aimed at the sky, leaves the previous floor_pos.
void PlayerControlsMouse::RaycastFloorPos() {
    if (!ViewCamera()) return;
    platform::Ray ray = GetMouseCameraRay();
    platform::RaycastHit hit;
    if (platform::Physics::Raycast(ray, hit, kFloorRange, floor_layer, platform::QueryTriggerInteraction::Ignore)) {
        floor_pos = ray.GetPoint(hit.distance);
        return;
    }
    platform::Plane ground({0, 1, 0}, platform::Vector3{});
    float enter = 0;
    if (ground.Raycast(ray, enter) && enter > 0) floor_pos = ray.GetPoint(enter);
}

void PlayerControlsMouse::MobileCheckRaycast() {
    RaycastSelectables();
    RaycastFloorPos();
}

Selectable* PlayerControlsMouse::GetNearestRaycastList(const platform::Vector3& pos) const {
    Selectable* best = nullptr;
    float best_dist = kSelectRange;
    for (const auto& ref : raycast_list) {
        Selectable* select = ref.get();
        if (!select || !select->CanBeClicked()) continue;
        float dist = platform::Vector3::Distance(select->GetPosition(), pos);
        // The strict comparison lets the earlier entry in ray order win a tie.
        if (dist < best_dist) {
            best_dist = dist;
            best = select;
        }
    }
    return best;
}

bool PlayerControlsMouse::IsInRaycast(const Selectable& select) const {
    return std::any_of(raycast_list.begin(), raycast_list.end(),
                       [&select](const platform::Ref<Selectable>& s) { return s.get() == &select; });
}

// Casts anew: the stored list is only as fresh as the last pointer event, and a key-driven query
// (interacting with what lies in front in free look) must not act on objects since moved or gone.
std::vector<SelectableServices*> PlayerControlsMouse::RaycastList() const {
    std::vector<platform::Ref<Selectable>> under;
    CastSelectables(under);
    std::vector<SelectableServices*> out;
    for (const auto& ref : under) {
        if (ref) out.push_back(ref.get());
    }
    return out;
}

// Answers from the stored list, unlike RaycastList, and skips references whose object is gone.
bool PlayerControlsMouse::IsInRaycast(const SelectableServices& select) const {
    return std::any_of(raycast_list.begin(), raycast_list.end(), [&select](const platform::Ref<Selectable>& s) {
        return s && static_cast<const SelectableServices*>(s.get()) == &select;
    });
}

platform::Vector3 PlayerControlsMouse::RayOrigin() const {
    platform::Camera* cam = ViewCamera();
    return cam ? cam->transform().position() : platform::Vector3{};
}

// ---- pointer and view

platform::Camera* PlayerControlsMouse::ViewCamera() const { return TheCamera::GetCamera(); }

// The interface service decides when there is one; the event system is asked only without it.
bool PlayerControlsMouse::IsMouseOverUI() const {
    platform::Vector2 pos = GetMousePosition();
    if (InterfaceServices* ui = Interface()) return ui->IsPointerOverInterface(pos);
    return !platform::EventSystem::current().RaycastAll(pos).empty();
}

// With no camera at all there is no view to leave: the whole screen counts as inside.
bool PlayerControlsMouse::IsMouseInsideCamera() const {
    platform::Camera* cam = ViewCamera();
    if (!cam) return true;
    return cam->pixelRect().Contains(GetMousePosition());
}

// With the cursor hidden, aiming goes through the middle of the screen: (960, 540) at 1920 by
// 1080. The interface and view tests keep using the real pointer position.
platform::Vector2 PlayerControlsMouse::GetCursorPosition() const {
    if (!platform::Cursor::visible()) return {platform::Screen::width() * 0.5f, platform::Screen::height() * 0.5f};
    platform::Vector3 p = GetClampMousePos();
    return {p.x, p.y};
}

platform::Ray PlayerControlsMouse::GetMouseCameraRay() const {
    platform::Camera* cam = ViewCamera();
    if (!cam) return {};
    platform::Vector2 p = GetCursorPosition();
    return cam->ScreenPointToRay({p.x, p.y, 0});
}

platform::Vector3 PlayerControlsMouse::GetMousePosition() const { return platform::Input::mousePosition(); }

platform::Vector3 PlayerControlsMouse::GetClampMousePos() const {
    platform::Vector3 p = GetMousePosition();
    p.x = std::clamp(p.x, 0.0f, static_cast<float>(platform::Screen::width()));
    p.y = std::clamp(p.y, 0.0f, static_cast<float>(platform::Screen::height()));
    return p;
}

// Runs from 0 to 1 across the screen, but is not clamped, so a pointer outside the window can give
// values beyond that range.
platform::Vector2 PlayerControlsMouse::GetScreenPos() const {
    platform::Vector3 p = GetMousePosition();
    return {p.x / platform::Screen::width(), p.y / ScreenHeight()};
}

platform::Vector3 PlayerControlsMouse::GetMouseWorldPosition() const {
    platform::Camera* cam = ViewCamera();
    if (!cam) return {};
    platform::Vector3 p = GetMousePosition();
    return cam->ScreenToWorldPoint({p.x, p.y, 10});
}

// Counts the button wherever the pointer is, while mouse_hold_left also needs it in the game view.
bool PlayerControlsMouse::IsMouseHoldUI() const { return platform::Input::GetMouseButton(0); }

// True for three or more fingers too, whereas the zoom gesture needs exactly two.
bool PlayerControlsMouse::IsDoubleTouch() const {
    const auto& touches = platform::Input::touches();
    return std::count_if(touches.begin(), touches.end(), Touching) > 1;
}

}  // namespace Tillora

/*
 * Keeps the camera at a turned and zoomed offset from a followed object. Each LateUpdate gathers
 * the input once, updates turn rate, zoom and cursor lock, and then takes either the follow step
 * or the free-look step. Both steps turn the offset and the target object, and both end in
 * PlaceTarget, which moves the target and then the camera. Shake is added last, on top of the
 * placed position. The cursor lock links the input to the choice of step, and a right click can
 * flip it between frames.
 */
#include "tillora/player/camera/TheCamera.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Cursor.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"

namespace Tillora {

using platform::Quaternion;
using platform::Vector3;

namespace {

// Turns the object's pose by `angle` degrees about `axis` through `point`.
void RotateAround(platform::Transform& t, const Vector3& point, const Vector3& axis, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, axis);
    // The turn is applied in world space to both the arm from the point and the rotation, so the
    // distance to the point stays the same and the object keeps facing it as before.
    t.SetPositionAndRotation(point + turn * (t.position() - point), turn * t.rotation());
}

// Height is dropped before normalizing, so a tilted view still gives a full-length ground
// direction: (3, -5, 4) becomes (0.6, 0, 0.8).
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z).normalized(); }

}  // namespace

platform::Ref<TheCamera> TheCamera::_instance;

TheCamera* TheCamera::Get() { return _instance.get(); }

platform::Camera* TheCamera::GetCamera() {
    TheCamera* instance = Get();
    if (instance && instance->cam) return instance->cam.get();
    return platform::Camera::main();
}

void TheCamera::Declare(platform::Declaration<TheCamera>& d) {
    d.Field("move_speed", &TheCamera::move_speed)
        .Field("rotate_speed", &TheCamera::rotate_speed)
        .Field("zoom_speed", &TheCamera::zoom_speed)
        .Field("zoom_in_max", &TheCamera::zoom_in_max)
        .Field("zoom_out_max", &TheCamera::zoom_out_max)
        .Field("inverted_rotate", &TheCamera::inverted_rotate)
        .Field("smooth_camera", &TheCamera::smooth_camera)
        .Field("rotate_speed_touch", &TheCamera::rotate_speed_touch)
        .Field("zoom_speed_touch", &TheCamera::zoom_speed_touch)
        .Field("freelook_mode", &TheCamera::freelook_mode)
        .Field("freelook_speed_x", &TheCamera::freelook_speed_x)
        .Field("freelook_speed_y", &TheCamera::freelook_speed_y)
        .Field("follow_target", &TheCamera::follow_target)
        .Field("follow_offset", &TheCamera::follow_offset);
}

void TheCamera::Awake() {
    _instance = this;
    SetGameCamera(this);
    cam = GetComponent<platform::Camera>();
    rotated_offset = follow_offset;
    current_offset = follow_offset;
    platform::SceneObject& target = world().CreateObject("CameraTarget");
    // The target starts in the camera's own pose. Later steps only turn that rotation further, so
    // the tilt the camera has at this moment is the tilt the follow view keeps.
    target.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    target_transform = target;
}

void TheCamera::Start() {
    PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    if (!mouse) return;
    right_click_source_ = mouse;
    // Added in every mode, since ToggleLock itself checks the mode. The source and token are kept
    // so that OnDestroy can remove the handler from the very object it was added to.
    right_click_token_ = mouse->onRightClick.Add([this](const Vector3&) { ToggleLock(); });
}

void TheCamera::OnDestroy() {
    // The pointer controller may outlive this camera: it must not call into a destroyed one.
    if (PlayerControlsMouse* mouse = right_click_source_.get()) mouse->onRightClick.Remove(right_click_token_);
    right_click_source_ = nullptr;
    if (_instance.get() == this) _instance = nullptr;
    if (GameCamera() == this) SetGameCamera(nullptr);
}

// The controls of the player the camera is for: the first player character's own. Without a
// player character there are none, and keys, gamepad and free-look sticks turn nothing.
const PlayerControls* TheCamera::FirstControls() const {
    const PlayerCharacter* first = PlayerCharacter::GetFirst();
    return first ? PlayerControls::Get(first->player_id) : nullptr;
}

TheCamera::Input TheCamera::ReadInput() const {
    Input input;
    if (const PlayerControls* controls = FirstControls()) {
        input.rotate_cam = controls->GetRotateCam();
        input.freelook = controls->GetFreelook();
        input.gamepad = controls->IsGamePad();
    }
    if (const PlayerControlsMouse* mouse = PlayerControlsMouse::Get()) {
        input.touch_rotate = mouse->GetTouchRotate();
        input.touch_zoom = mouse->GetTouchZoom();
        input.scroll = mouse->GetMouseScroll();
        input.hold_right = mouse->IsMouseHoldRight();
        input.mouse_delta = mouse->GetMouseDelta();
        input.using_mouse = mouse->IsUsingMouse();
    }
    return input;
}

bool TheCamera::UsesGamepad() const {
    const PlayerControls* controls = FirstControls();
    return controls != nullptr && controls->IsGamePad();
}

bool TheCamera::IsFreeRotation() const {
    // A gamepad turns freely without a lock. While this holds, the turn rate from keys and touch
    // is not used, because only FollowStep reads it.
    return freelook_mode != FreelookMode::Never && (is_locked || UsesGamepad());
}

void TheCamera::LateUpdate() {
    if (!follow_target) {
        // Taken up this frame, followed from the next.
        if (PlayerCharacter* first = PlayerCharacter::GetFirst()) follow_target = first->gameObject();
        return;
    }
    const float dt = platform::Time::deltaTime();
    const Input input = ReadInput();

    // Inversion covers the keys and not the touch turn added after it: 1 * 90 inverted is -90, and
    // a touch turn of 2 * 10 makes it -70 degrees per second.
    current_rotate = input.rotate_cam * rotate_speed;
    if (inverted_rotate) current_rotate = -current_rotate;
    current_rotate += input.touch_rotate * rotate_speed_touch;

    current_zoom += input.touch_zoom * zoom_speed_touch;
    // Pinch and scroll are amounts, not rates, so neither is scaled by the frame time. Their sum
    // is clamped once: zoom 0.4 plus one scroll unit of 0.5 gives 0.9, held to 0.5.
    current_zoom = platform::Mathf::Clamp(current_zoom + input.scroll * zoom_speed, -zoom_out_max, zoom_in_max);

    // Comes before the choice of step, so pressing or releasing the held button counts in this
    // same frame.
    UpdateLock(input);
    // Comes after UpdateLock, whose lock changes set the visibility too; with a gamepad the cursor
    // shows only while the mouse is in use.
    if (input.gamepad) platform::Cursor::SetVisible(!is_locked && input.using_mouse);

    const Vector3 followed = follow_target->transform().position();
    if (IsFreeRotation()) {
        FreelookStep(followed, input, dt);
    } else {
        FollowStep(followed, dt);
    }

    // Only this mode needs the release here: Hold and Always set the lock anew each frame from
    // their own rule. The step above has already run, so free-look by lock ends with the next
    // frame.
    if (freelook_mode == FreelookMode::Toggle && is_locked) {
        const InterfaceServices* ui = Interface();
        if (ui && ui->IsBlockingPanelOpened()) SetLockMode(false);
    }

    if (shake_timer > 0) {
        shake_timer -= dt;
        const float t = shake_timer;
        constexpr float pi = std::numbers::pi_v<float>;
        // The two axes swing at 4 and 3.5 cycles per second, so the path does not simply circle.
        // At t = 0.25 the displacement is about (0.02, -0.014), before intensity, along the
        // world's x and y.
        shake_vector = Vector3(std::cos(8 * pi * t) * 0.02f, std::sin(7 * pi * t) * 0.02f, 0);
        transform().SetPosition(transform().position() + shake_vector * shake_intensity);
    }
}

void TheCamera::UpdateLock(const Input& input) {
    switch (freelook_mode) {
        case FreelookMode::Hold:
            // Called each frame, yet the cursor is touched only on a change, because SetLockMode
            // returns early when the state is the same.
            SetLockMode(input.hold_right);
            break;
        case FreelookMode::Toggle:
            break;   // the right-click handler flips it
        case FreelookMode::Always:
            SetLockMode(true);
            break;
        case FreelookMode::Never:
            SetLockMode(false);
            break;
    }
}

void TheCamera::FollowStep(const Vector3& followed, float dt) {
    const float angle = current_rotate * dt;
    // Offset and target turn by the same angle, 90 degrees per second * 0.02 s = 1.8, so the
    // followed object keeps its place in the view. PlaceTarget then overwrites the target's
    // position, and only its rotation carries over.
    rotated_offset = Quaternion::AngleAxis(angle, Vector3::up) * rotated_offset;
    if (target_transform) RotateAround(target_transform->transform(), followed, Vector3::up, angle);
    PlaceTarget(followed, dt);
}

void TheCamera::FreelookStep(const Vector3& followed, const Input& input, float dt) {
    platform::Vector2 look;
    // Pointer motion counts only while the cursor is locked; the gamepad's stick is added to it
    // and needs no lock.
    if (is_locked) look = input.mouse_delta;
    if (input.gamepad) look = look + input.freelook;

    if (target_transform) {
        platform::Transform& target = target_transform->transform();
        // Saved before any turn, so that a frame that tips too far can be undone as a whole.
        const Quaternion kept_rotation = target.rotation();
        const Vector3 kept_position = target.position();
        const Vector3 kept_offset = rotated_offset;

        const float pitch = freelook_speed_y * look.y * dt;
        const float yaw = freelook_speed_x * look.x * dt;
        // The offset turns by half the pitch the view takes: the orbit lags the view on purpose.
        rotated_offset = Quaternion::AngleAxis(pitch * -0.5f, target.right()) * rotated_offset;
        rotated_offset = Quaternion::AngleAxis(yaw, Vector3::up) * rotated_offset;
        // The pitch goes first, about the same right axis the offset used; after the yaw that axis
        // would point elsewhere.
        RotateAround(target, followed, target.right(), -pitch);
        RotateAround(target, followed, Vector3::up, yaw);

        // The height of the up vector is the cosine of the tilt, so 0.2 stops the view at about 78
        // degrees from level, up or down.
        if (target.up().y < 0.2f) {
            // Tipped too far up or down: the whole frame's turn is dropped, its yaw too.
            target.SetPositionAndRotation(kept_position, kept_rotation);
            // The offset has to go back with the pose, or the orbit would creep on while the view
            // stands still.
            rotated_offset = kept_offset;
        }
    }
    PlaceTarget(followed, dt);
}

void TheCamera::PlaceTarget(const Vector3& followed, float dt) {
    // The custom offset is added last, so neither turn nor zoom changes it: a turned offset (0,
    // 10, -10) at zoom 0.5 with (0, 1, 0) gives (0, 6, -5).
    current_offset = rotated_offset * (1 - current_zoom) + custom_offset;
    if (!target_transform) return;
    platform::Transform& target = target_transform->transform();
    target.SetPosition(followed + current_offset);

    platform::Transform& self = transform();
    if (smooth_camera) {
        // At speed 10 a 0.02 s frame blends 0.2 of the way; a 0.15 s frame would give 1.5, and the
        // cap makes it land on the target.
        const float blend = std::fmin(move_speed * dt, 1.0f);
        const Quaternion rotation = Quaternion::Slerp(self.rotation(), target.rotation(), blend);
        // Speed 10 means a smoothing time of 0.1 s, with no limit on velocity. current_vel must
        // persist between frames for the glide to be continuous.
        const Vector3 position = Vector3::SmoothDamp(self.position(), target.position(), current_vel,
                                                     1 / move_speed, std::numeric_limits<float>::infinity(), dt);
        self.SetPositionAndRotation(position, rotation);
    } else {
        self.SetPositionAndRotation(target.position(), target.rotation());
    }
}

void TheCamera::ApplyCursorLock() {
    platform::Cursor::SetLockState(is_locked ? platform::CursorLockMode::Locked : platform::CursorLockMode::None);
    platform::Cursor::SetVisible(!is_locked);
}

void TheCamera::SetLockMode(bool locked) {
    if (locked == is_locked) return;
    is_locked = locked;
    ApplyCursorLock();
}

void TheCamera::ToggleLock() {
    // In the other modes UpdateLock decides the state, so a right click must not flip it.
    if (freelook_mode != FreelookMode::Toggle) return;
    is_locked = !is_locked;
    ApplyCursorLock();
}

// Worked back from where the camera is, so it trails the followed object while smoothing catches
// up and includes the current shake.
Vector3 TheCamera::GetTargetPos() const { return transform().position() - current_offset; }

Vector3 TheCamera::GetTargetPosOffsetFace(float dist) const { return GetTargetPos() + GetFacingFront() * dist; }

Vector3 TheCamera::GetFacingFront() const { return Flat(transform().forward()); }

Vector3 TheCamera::GetFacingRight() const { return Flat(transform().right()); }

Vector3 TheCamera::GetFacingDir() const { return transform().forward(); }

Quaternion TheCamera::GetFacingRotation() const { return Quaternion::LookRotation(GetFacingFront(), Vector3::up); }

Quaternion TheCamera::GetRotation() const { return Quaternion::Euler(0, transform().eulerAngles().y, 0); }

Vector3 TheCamera::GetAimDir(const PlayerCharacter& character, float distance) const {
    return GetAimDir(character.GetColliderCenter(), distance);
}

Vector3 TheCamera::GetAimDir(const Vector3& from, float distance) const {
    // Aims at a point on the camera's line of sight, so the direction runs from the character
    // toward the middle of the view. A camera at (0, 2, 0) facing z with distance 10 aims at (0,
    // 2, 10); from (0, 1, 4) that is about (0, 0.16, 0.99).
    const Vector3 aim_at = transform().position() + transform().forward() * distance;
    return (aim_at - from).normalized();
}

bool TheCamera::IsInside(const platform::Vector2& screen_pos) const {
    // False when this object has no camera; unlike GetCamera it does not fall back to the main
    // one.
    return cam && cam->pixelRect().Contains(screen_pos);
}

void TheCamera::MoveToTarget(const Vector3& pos) {
    // Only the camera jumps, keeping its offset and rotation. The next LateUpdate steers by the
    // followed object again, so that object has to be at the new place too.
    transform().SetPosition(pos + current_offset);
    current_vel = Vector3::zero;   // no glide carried over from before the jump
}

void TheCamera::Shake(float intensity, float duration) {
    // A new shake replaces the running one instead of adding to it, and a duration of 0 ends it.
    shake_timer = duration;
    shake_intensity = intensity;
}

}  // namespace Tillora

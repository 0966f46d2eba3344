/*
 * Keeps the camera at an offset from a followed object, working in LateUpdate. Key turns
 * accumulate in one offset, and zoom scales a copy of it. The helper object made in Awake carries
 * the pose to reach, and the camera's own transform eases toward it. The position and facing
 * getters read the eased transform, so they lag behind the goal while the camera is still gliding.
 */
#include "talemoot/demo/camera/TheCameraDemo.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "talemoot/demo/character/PlayerCharacterDemo.h"
#include "talemoot/demo/controls/PlayerControlsDemo.h"
#include "talemoot/demo/controls/PlayerControlsMouseDemo.h"

namespace Talemoot::Demo {

using platform::Quaternion;
using platform::Vector3;

namespace {

// Turns the object's pose by `angle` degrees about the vertical through `point`.
void TurnAround(platform::Transform& t, const Vector3& point, float angle) {
    const Quaternion turn = Quaternion::AngleAxis(angle, Vector3::up);
    // Position and rotation take the same turn, so an object that looked at `point` before still
    // looks at it afterwards.
    t.SetPositionAndRotation(point + turn * (t.position() - point), turn * t.rotation());
}

// Height is dropped before normalizing, so a camera tilted downward still yields a horizontal
// direction of full length.
Vector3 Flat(const Vector3& v) { return Vector3(v.x, 0, v.z).normalized(); }

}  // namespace

platform::Ref<TheCameraDemo> TheCameraDemo::_instance;

TheCameraDemo* TheCameraDemo::Get() { return _instance.get(); }

platform::Camera* TheCameraDemo::GetCamera() {
    TheCameraDemo* instance = Get();
    if (instance && instance->cam) return instance->cam.get();
    return platform::Camera::main();
}

void TheCameraDemo::Declare(platform::Declaration<TheCameraDemo>& d) {
    d.Field("move_speed", &TheCameraDemo::move_speed)
        .Field("rotate_speed", &TheCameraDemo::rotate_speed)
        .Field("zoom_speed", &TheCameraDemo::zoom_speed)
        .Field("zoom_in_max", &TheCameraDemo::zoom_in_max)
        .Field("zoom_out_max", &TheCameraDemo::zoom_out_max)
        .Field("follow_target", &TheCameraDemo::follow_target)
        .Field("follow_offset", &TheCameraDemo::follow_offset);
}

void TheCameraDemo::Awake() {
    _instance = this;
    cam = GetComponent<platform::Camera>();
    rotated_offset = follow_offset;
    current_offset = follow_offset;
    platform::SceneObject& target = world().CreateObject("CameraTarget");
    // Starting from the camera's own pose keeps the tilt set in the scene: later only turns about
    // the vertical change the helper's rotation.
    target.transform().SetPositionAndRotation(transform().position(), transform().rotation());
    target_transform = target;
}

void TheCameraDemo::Start() {
    if (!follow_target) {
        // The player publishes its instance in Awake, hence the lookup waits until Start.
        if (PlayerCharacterDemo* player = PlayerCharacterDemo::Get()) follow_target = player->gameObject();
    }
}

void TheCameraDemo::LateUpdate() {
    // Without controls or something to follow there is nothing to do.
    const PlayerControlsDemo* controls = PlayerControlsDemo::Get();
    const PlayerControlsMouseDemo* mouse = PlayerControlsMouseDemo::Get();
    if (!controls || !mouse || !follow_target) return;
    const float dt = platform::Time::deltaTime();

    current_rotate = -controls->GetRotateCam();
    // With the defaults one unit of scroll adds 0.5, which already reaches the upper limit; the
    // range is -1 to 0.5.
    current_zoom = platform::Mathf::Clamp(current_zoom + mouse->GetMouseScroll() * zoom_speed, -zoom_out_max, zoom_in_max);

    const float angle = rotate_speed * current_rotate * dt;
    rotated_offset = Quaternion::AngleAxis(angle, Vector3::up) * rotated_offset;
    // Scaling a copy keeps zoom from compounding frame after frame. Zoom 0.5 halves the distance
    // and zoom -1 doubles it.
    current_offset = rotated_offset * (1 - current_zoom);

    const Vector3 followed = follow_target->transform().position();
    if (!target_transform) return;
    platform::Transform& target = target_transform->transform();
    // Only the turned rotation lasts, since the helper's position is set again below from the
    // offset.
    TurnAround(target, followed, angle);

    platform::Transform& self = transform();
    // At speed 10 a frame of 0.02 s covers 0.2 of the remaining turn; the cap stops frames longer
    // than 0.1 s from overshooting.
    const float blend = std::fmin(move_speed * dt, 1.0f);
    const Quaternion rotation = Quaternion::Slerp(self.rotation(), target.rotation(), blend);
    target.SetPosition(followed + current_offset);
    const Vector3 position = Vector3::SmoothDamp(self.position(), target.position(), current_vel, 1 / move_speed,
                                                 std::numeric_limits<float>::infinity(), dt);
    self.SetPositionAndRotation(position, rotation);
}

Vector3 TheCameraDemo::GetTargetPos() const { return transform().position() - current_offset; }

Vector3 TheCameraDemo::GetTargetPosOffsetFace(float dist) const { return GetTargetPos() + GetFacingFront() * dist; }

Vector3 TheCameraDemo::GetFacingFront() const { return Flat(transform().forward()); }

Vector3 TheCameraDemo::GetFacingRight() const { return Flat(transform().right()); }

Quaternion TheCameraDemo::GetFacingRotation() const { return Quaternion::LookRotation(GetFacingFront(), Vector3::up); }

Quaternion TheCameraDemo::GetRotation() const { return Quaternion::Euler(0, transform().eulerAngles().y, 0); }

// Jumps without gliding. Clearing the velocity matters because SmoothDamp would otherwise carry
// the old motion into the next frame.
void TheCameraDemo::MoveToTarget(const Vector3& pos) {
    transform().SetPosition(pos + current_offset);
    current_vel = Vector3::zero;
}

}  // namespace Talemoot::Demo

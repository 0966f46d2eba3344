/*
 * Keeps the camera at a fixed offset from a target and, on request, flies it to another object's
 * pose and back. Start takes the offset, and LateUpdate applies it while lerpActive is false.
 * LerpCamera records the local pose and sets lerpActive; LerpCameraDefaultRoutine returns to that
 * pose and clears the flag, so a flight out needs a flight back before following resumes.
 */
#include "shop/camera/CameraFollow.h"

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/math/Mathf.h"

using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

void CameraFollow::Start() {
    if (platform::SceneObject* t = target.get()) offset = transform().position() - t->transform().position();
}

void CameraFollow::LateUpdate() {
    if (lerpActive) return;
    if (platform::SceneObject* t = target.get()) transform().SetPosition(t->transform().position() + offset);
}

void CameraFollow::LerpCamera(platform::SceneObject& target, float duration) {
    lerpActive = true;
    // Recorded before the routine starts, because the flight moves the transform these values are
    // read from.
    defaultPosition = transform().localPosition();
    defaultRot = transform().localRotation();
    StartRoutine(LerpCameraRoutine(&target, duration));
}

void CameraFollow::LerpCamera(platform::Ref<platform::SceneObject> target) {
    if (!target) return;
    LerpCamera(*target, kDefaultFlightSeconds);
    // Delay runs alongside the flight, not after it: 2 s of flight inside a 4 s wait leaves about
    // 2 s at the goal.
    StartRoutine(Delay());
}

void CameraFollow::LerpCameraDefault(float duration) { StartRoutine(LerpCameraDefaultRoutine(duration)); }

platform::Routine CameraFollow::Delay() {
    co_await platform::WaitForSeconds(kStaySeconds);
    LerpCameraDefault(kDefaultFlightSeconds);
}

platform::Routine CameraFollow::LerpCameraRoutine(platform::Ref<platform::SceneObject> target, float duration) {
    if (duration > Mathf::Epsilon) {
        float progress = 0;
        while (progress < duration) {
            platform::SceneObject* goal = target.get();
            // With the goal gone the flight stops where it is; lerpActive stays true until a
            // flight back has finished.
            if (!goal) co_return;
            const float t = Mathf::Clamp01(progress / duration);
            platform::Transform& self = transform();
            // From the pose of this frame, not of the flight's start.
            self.SetPosition(Vector3::Lerp(self.position(), goal->transform().position(), t));
            self.SetRotation(Quaternion::Lerp(self.rotation(), goal->transform().rotation(), t));
            co_await platform::NextFrame();
            progress += platform::Time::deltaTime();
        }
    }
    // The last step of the loop has t below 1, so this closes the remaining gap; a duration near 0
    // comes straight here.
    if (platform::SceneObject* goal = target.get()) {
        transform().SetPositionAndRotation(goal->transform().position(), goal->transform().rotation());
    }
}

platform::Routine CameraFollow::LerpCameraDefaultRoutine(float duration) {
    if (duration > Mathf::Epsilon) {
        float progress = 0;
        while (progress < duration) {
            const float t = Mathf::Clamp01(progress / duration);
            platform::Transform& self = transform();
            self.SetLocalPosition(Vector3::Lerp(self.localPosition(), defaultPosition, t));
            self.SetLocalRotation(Quaternion::Lerp(self.localRotation(), defaultRot, t));
            co_await platform::NextFrame();
            progress += platform::Time::deltaTime();
        }
    }
    transform().SetLocalPosition(defaultPosition);
    transform().SetLocalRotation(defaultRot);
    // Cleared last, so LateUpdate does not move the camera while it is still flying back.
    lerpActive = false;
}

void CameraFollow::Declare(platform::Declaration<CameraFollow>& d) {
    d.Field("target", &CameraFollow::target).Field("collectTransfrom", &CameraFollow::collectTransfrom);
    d.Operation("LerpCamera", static_cast<void (CameraFollow::*)(platform::Ref<platform::SceneObject>)>(
                                  &CameraFollow::LerpCamera))
        .Operation("LerpCameraDefault", &CameraFollow::LerpCameraDefault);
}

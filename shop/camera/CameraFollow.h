#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {
template <class T>
class Declaration;
class SceneObject;
}  // namespace platform

// The game camera: keeps the offset to the player it had at the first frame, and flies into
// and out of the close-up shearing view. While a close-up lasts (lerpActive) it does not follow.
class CameraFollow : public platform::Behaviour {
public:
    static constexpr float kDefaultFlightSeconds = 2.0f;
    static constexpr float kStaySeconds = 4.0f;  // from the call of the one-argument LerpCamera

    platform::Ref<platform::SceneObject> target;  // the followed object
    platform::Vector3 offset;                     // camera minus target, taken at the first frame
    bool lerpActive = false;
    platform::Vector3 defaultPosition;            // local pose when the latest close-up began
    platform::Quaternion defaultRot;
    platform::Ref<platform::SceneObject> collectTransfrom;  // where collected money and grass fly

    static void Declare(platform::Declaration<CameraFollow>& d);

    // Records the local pose, suspends the follow and flies to the target's pose.
    void LerpCamera(platform::SceneObject& target, float duration);
    // The same over 2 s, then back over 2 s once 4 s have passed since the call.
    void LerpCamera(platform::Ref<platform::SceneObject> target);
    // Flies back to the recorded local pose and resumes the follow.
    void LerpCameraDefault(float duration);

    platform::Routine LerpCameraRoutine(platform::Ref<platform::SceneObject> target, float duration);
    platform::Routine LerpCameraDefaultRoutine(float duration);
    platform::Routine Delay();

    void Start() override;
    void LateUpdate() override;
};

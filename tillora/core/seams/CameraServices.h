#pragma once
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace Tillora {

// What the core asks of the scene's camera rig; the player layer's camera implements it.
class CameraServices {
public:
    virtual ~CameraServices() = default;

    // The point the rig follows.
    virtual platform::Vector3 GetTargetPos() const = 0;
    // The followed point moved along the camera's flat facing by `distance`.
    virtual platform::Vector3 GetTargetPosOffsetFace(float distance) const = 0;
    // Places the rig over the point at once.
    virtual void MoveToTarget(const platform::Vector3& target) = 0;
    // The camera's facing in the horizontal plane, as a direction and as a yaw rotation.
    virtual platform::Vector3 GetFacingFront() const = 0;
    virtual platform::Quaternion GetFacingRotation() const = 0;
    virtual bool IsFreeRotation() const = 0;   // the player turns the camera at will
};

// Null until the camera registers itself.
CameraServices* GameCamera();
void SetGameCamera(CameraServices* camera);

}  // namespace Tillora

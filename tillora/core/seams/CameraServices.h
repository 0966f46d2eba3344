#pragma once
#include "platform/math/Vector3.h"

namespace Tillora {

// What the core asks of the scene's camera rig; the player layer's camera implements it.
class CameraServices {
public:
    virtual ~CameraServices() = default;

    // The followed point moved along the camera's flat facing by `distance`.
    virtual platform::Vector3 GetTargetPosOffsetFace(float distance) const = 0;
    // Places the rig over the point at once.
    virtual void MoveToTarget(const platform::Vector3& target) = 0;
};

// Null until the camera registers itself.
CameraServices* GameCamera();
void SetGameCamera(CameraServices* camera);

}  // namespace Tillora

/*
 * Copies the followed point's position and the camera's heading onto its own transform each
 * update; without a camera the last pose stays.
 */
#include "tillora/world/effects/CameraFX.h"

#include "tillora/core/seams/CameraServices.h"

namespace Tillora {

void CameraFX::Update() {
    const CameraServices* camera = GameCamera();
    if (!camera) return;
    transform().SetPositionAndRotation(camera->GetTargetPos(),
                                       platform::Quaternion::LookRotation(camera->GetFacingFront(), platform::Vector3::up));
}

}  // namespace Tillora

/*
 * Computes one level viewing direction per call and applies it as a rotation, so displays turned
 * in the same frame stand parallel.
 */
#include "tillora/ui/widgets/CameraFacing.h"

#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "tillora/player/camera/TheCamera.h"

namespace Tillora {

using platform::Vector3;

Vector3 CameraFacing::Front() {
    if (const TheCamera* rig = TheCamera::Get()) return rig->GetFacingFront();
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return Vector3::zero;
    Vector3 forward = camera->transform().forward();
    // Dropping the height keeps displays upright under a tilted camera: (0, -0.8, 0.6) becomes (0,
    // 0, 1).
    forward.y = 0;
    return forward.normalized();
}

void CameraFacing::Turn(platform::Transform& transform) {
    const Vector3 front = Front();
    if (front == Vector3::zero) return;
    transform.SetRotation(platform::Quaternion::LookRotation(front, Vector3::up));
}

}  // namespace Tillora

/*
 * Ties effects in the world to what the main camera shows: one method sets an effect's rotation,
 * the other turns an interface position into a world position.
 */
#include "tillora/ui/fx/FxView.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace Tillora {

void FxView::FaceViewer(platform::Transform& fx) {
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return;
    fx.SetRotation(platform::Quaternion::LookRotation(camera->transform().forward(), platform::Vector3::up));
}

platform::Vector3 FxView::WorldPointOf(const platform::Transform& element, const platform::Vector3& depth_of) {
    const platform::Vector3 at = element.position();
    const platform::Canvas* canvas = element.gameObject().GetComponentInParent<platform::Canvas>(true);
    if (!canvas || !canvas->rootCanvas().isOverlay()) return at;
    const platform::Camera* camera = platform::Camera::main();
    if (!camera) return at;
    // The z of a screen point is its distance along the camera's view. For a depth_of 8 units
    // ahead and an element at pixel (100, 50), the result is the world point under that pixel,
    // also 8 units ahead.
    const float depth = camera->WorldToScreenPoint(depth_of).z;
    return camera->ScreenToWorldPoint(platform::Vector3(at.x, at.y, depth));
}

}  // namespace Tillora

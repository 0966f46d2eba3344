/*
 * Converts points by casting a ray from the screen onto a rectangle's plane and, in the other
 * direction, by projecting world points to pixels. The local-point and containment tests build on
 * the plane hit, so they share its failure cases. Rectangles are resolved before their transforms
 * are read, and an output argument is written only on success.
 */
#include "platform/ui/RectTransformUtility.h"

#include <cmath>

#include "platform/core/SceneObject.h"
#include "platform/math/Plane.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"

namespace platform {

Ray RectTransformUtility::ScreenPointToRay(const Camera* cam, const Vector2& screenPoint) {
    if (cam) return cam->ScreenPointToRay({screenPoint.x, screenPoint.y, 0});
    return Ray({screenPoint.x, screenPoint.y, 0}, Vector3::forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector3& worldPoint) {
    rect.ResolveChain();
    const Transform& t = rect.transform();
    // The plane passes through the pivot. The sign of the normal cancels in the division below, so
    // a rectangle can be hit from either side.
    Vector3 normal = t.rotation() * Vector3::back;
    Vector3 origin = t.position();
    Ray ray = ScreenPointToRay(cam, screenPoint);
    float facing = Vector3::Dot(ray.direction(), normal);
    // A ray almost parallel to the plane would divide by nearly zero.
    if (std::fabs(facing) < 1e-8f) return false;
    // Along the whole line for overlays (their plane may lie on either side of z = 0).
    float along = Vector3::Dot(origin - ray.origin(), normal) / facing;
    // An overlay ray starts at z = 0, so a plane at z = -5 gives along = -5 and still counts; with
    // a camera the same value lies behind the ray's origin.
    if (cam && along < 0) return false;
    worldPoint = ray.GetPoint(along);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                              const Camera* cam, Vector2& localPoint) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    Vector3 local = rect.transform().InverseTransformPoint(world);
    localPoint = {local.x, local.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* cam) {
    Vector2 local;
    // Testing in local space takes the element's rotation and scale into account.
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint) {
    if (!cam) return {worldPoint.x, worldPoint.y};
    Vector3 s = cam->WorldToScreenPoint(worldPoint);
    return {s.x, s.y};
}

bool RectTransformUtility::WorldToLocalPointInRectangle(const Camera* worldCamera, const Vector3& worldPoint,
                                                        const RectTransform& rect, const Camera* canvasCamera,
                                                        Vector2& localPoint) {
    // A point behind the camera would still project to some pixel, so its depth is checked before
    // x and y are used.
    if (worldCamera && worldCamera->WorldToScreenPoint(worldPoint).z < 0) return false;
    // The pixel links the two views: worldCamera projects the point and canvasCamera casts the ray
    // back. Either may be null.
    return ScreenPointToLocalPointInRectangle(rect, WorldToScreenPoint(worldCamera, worldPoint), canvasCamera,
                                              localPoint);
}

Vector2 RectTransformUtility::LocalPointToScreenPoint(const RectTransform& rect, const Vector2& localPoint,
                                                      const Camera* cam) {
    // Without this the transform could still hold the place from before a parent or anchor change.
    rect.ResolveChain();
    return WorldToScreenPoint(cam, rect.transform().TransformPoint({localPoint.x, localPoint.y, 0}));
}

}  // namespace platform

#pragma once
#include "platform/math/Ray.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class RectTransform;

// Conversions between screen pixels, canvas rectangles and the world. A null camera means
// an overlay canvas, whose world units are the screen's pixels.
class RectTransformUtility {
public:
    // The ray a screen point casts: through the camera, or straight along +z for none.
    static Ray ScreenPointToRay(const Camera* cam, const Vector2& screenPoint);
    // Where the screen point's ray meets the rectangle's plane; false when it misses it
    // (parallel, or behind the camera).
    static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector3& worldPoint);
    // The same point in the rectangle's local space (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* cam = nullptr);
    static Vector2 WorldToScreenPoint(const Camera* cam, const Vector3& worldPoint);

    // A world point seen by `worldCamera`, in the local space of a canvas rectangle seen by
    // `canvasCamera`; false when it cannot be projected.
    static bool WorldToLocalPointInRectangle(const Camera* worldCamera, const Vector3& worldPoint,
                                             const RectTransform& rect, const Camera* canvasCamera,
                                             Vector2& localPoint);
    // A local point of a rectangle on the screen.
    static Vector2 LocalPointToScreenPoint(const RectTransform& rect, const Vector2& localPoint,
                                           const Camera* cam);
};

}  // namespace platform

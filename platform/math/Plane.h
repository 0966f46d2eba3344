#pragma once
#include <iosfwd>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

// The points p with Dot(normal, p) + distance == 0; `normal` is a unit vector.
struct Plane {
    Vector3 normal;
    float distance = 0.0f;

    constexpr Plane() = default;
    Plane(const Vector3& inNormal, const Vector3& inPoint);
    Plane(const Vector3& inNormal, float d);
    // Through three points, with the normal Cross(b - a, c - a) normalised.
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);

    void SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint);
    void Set3Points(const Vector3& a, const Vector3& b, const Vector3& c);
    void Flip();
    Plane flipped() const { return {-normal, -distance}; }

    // Signed: positive on the side the normal points to.
    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }
    bool GetSide(const Vector3& point) const { return GetDistanceToPoint(point) > 0.0f; }
    bool SameSide(const Vector3& a, const Vector3& b) const;
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // True when the ray meets the plane ahead of its origin; `enter` is the distance along the ray. A ray
    // parallel to the plane answers false with enter 0; a plane behind the ray answers false with a
    // negative enter.
    bool Raycast(const Ray& ray, float& enter) const;
};

std::ostream& operator<<(std::ostream& out, const Plane& plane);

}  // namespace platform

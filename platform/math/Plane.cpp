/*
 * Keeps a plane as a unit normal and an offset, and answers distance, side and ray queries from
 * them. The setters normalise the normal first and then derive the offset from it. The queries
 * rely on that unit length to read the dot product as a true distance.
 */
#include "platform/math/Plane.h"

#include <ostream>

#include "platform/math/Mathf.h"

namespace platform {

Plane::Plane(const Vector3& inNormal, const Vector3& inPoint) { SetNormalAndPosition(inNormal, inPoint); }

// d is stored as given and belongs to the normalised normal: (0, 2, 0) with d = -4 gives the plane
// y = 4.
Plane::Plane(const Vector3& inNormal, float d) : normal(inNormal.normalized()), distance(d) {}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c) { Set3Points(a, b, c); }

void Plane::SetNormalAndPosition(const Vector3& inNormal, const Vector3& inPoint) {
    normal = inNormal.normalized();
    distance = -Vector3::Dot(normal, inPoint);
}

void Plane::Set3Points(const Vector3& a, const Vector3& b, const Vector3& c) {
    normal = Vector3::Cross(b - a, c - a).normalized();
    distance = -Vector3::Dot(normal, a);
}

void Plane::Flip() {
    normal = -normal;
    distance = -distance;
}

bool Plane::SameSide(const Vector3& a, const Vector3& b) const {
    float da = GetDistanceToPoint(a);
    float db = GetDistanceToPoint(b);
    // A point on the plane counts with the negative side, matching GetSide.
    return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const { return point - normal * GetDistanceToPoint(point); }

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction(), normal);
    float toPlane = -Vector3::Dot(ray.origin(), normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From (0, 5, 0) straight down to the plane y = 0, this is -5 / -1 = 5. A ray starting on the
    // plane gets 0 and answers false.
    enter = toPlane / along;
    return enter > 0.0f;
}

std::ostream& operator<<(std::ostream& out, const Plane& plane) {
    return out << "(normal:" << plane.normal << ", distance:" << plane.distance << ')';
}

}  // namespace platform

/*
 * Implements queries and growth for a box stored as centre and half-size. Most tests first derive
 * the min and max corners and compare axis by axis, while growing to take in a point converts
 * corners back through SetMinMax.
 */
#include "platform/math/Bounds.h"

#include <cmath>
#include <ostream>
#include <utility>

#include "platform/math/Mathf.h"

namespace platform {

void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    // Extents come first because the centre is derived from them: corners 0 and 4 on an axis give
    // extent 2, then centre 2.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(const Vector3& point) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    Vector3 lo = min();
    Vector3 hi = max();
    // Clamping leaves a coordinate already in range untouched, which is why an inside point comes
    // back as itself and SqrDistance is 0 there.
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y), Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(const Vector3& point) const { return (ClosestPoint(point) - point).sqrMagnitude(); }

void Bounds::Encapsulate(const Vector3& point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

void Bounds::Encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since they carry the other box's extremes on each axis.
    Encapsulate(other.center - other.extents);
    Encapsulate(other.center + other.extents);
}

// Each extent gets half because it counts on both sides of the centre, which stays put.
void Bounds::Expand(float amount) { extents += Vector3::one * (amount * 0.5f); }

void Bounds::Expand(const Vector3& amount) { extents += amount * 0.5f; }

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max();
    Vector3 otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y && lo.z <= otherHi.z &&
           hi.z >= otherLo.z;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slabs: intersect the ray's parameter ranges inside each pair of opposite faces.
    float enter = -Mathf::Infinity;
    // The range starts as the whole line, and each axis can only narrow it.
    float exit = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float origin = ray.origin()[axis];
        float direction = ray.direction()[axis];
        // The ray runs parallel to these faces, so dividing is useless: it misses unless its
        // origin lies between them, and otherwise this axis sets no limit.
        if (std::fabs(direction) < 1e-12f) {
            if (origin < lo[axis] || origin > hi[axis]) {
                distance = 0.0f;
                return false;
            }
            continue;
        }
        // Faces at -1 and 1, origin -3 and direction 1 give t0 = 2 and t1 = 4.
        float t0 = (lo[axis] - origin) / direction;
        float t1 = (hi[axis] - origin) / direction;
        // A negative direction meets the high face first.
        if (t0 > t1) std::swap(t0, t1);
        enter = Mathf::Max(enter, t0);
        exit = Mathf::Min(exit, t1);
    }
    // The ranges do not overlap, or the box lies wholly behind the origin.
    if (exit < enter || exit < 0.0f) {
        distance = 0.0f;
        return false;
    }
    distance = enter == -Mathf::Infinity ? 0.0f : enter;  // a zero direction has no entry point
    return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace platform

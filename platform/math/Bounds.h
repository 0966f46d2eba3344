#pragma once
#include <iosfwd>

#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace platform {

// An axis-aligned box given by its centre and half-size. Faces count as inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size; not negative for a well-formed box

    constexpr Bounds() = default;
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetSize(const Vector3& size) { extents = size * 0.5f; }
    void SetMin(const Vector3& min) { SetMinMax(min, max()); }
    void SetMax(const Vector3& max) { SetMinMax(min(), max); }
    void SetMinMax(const Vector3& min, const Vector3& max);

    bool Contains(const Vector3& point) const;
    // The point itself when inside, else the nearest point on the surface.
    Vector3 ClosestPoint(const Vector3& point) const;
    float SqrDistance(const Vector3& point) const;  // 0 inside
    // Grows the box to take in the point or the other box.
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // adds amount to every side length
    void Expand(const Vector3& amount);
    bool Intersects(const Bounds& other) const;  // touching boxes intersect
    bool IntersectRay(const Ray& ray) const;
    // `distance` is where the ray enters the box; negative when the ray starts inside.
    bool IntersectRay(const Ray& ray, float& distance) const;
};

constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace platform

#pragma once
#include <iosfwd>

#include "platform/math/Vector3.h"

namespace platform {

// A half-line from `origin` along a unit `direction`.
class Ray {
public:
    Ray() = default;
    // The direction is normalised (a direction of length <= 0.00001 becomes zero).
    Ray(const Vector3& origin, const Vector3& direction) : origin_(origin), direction_(direction.normalized()) {}

    const Vector3& origin() const { return origin_; }
    const Vector3& direction() const { return direction_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    void SetDirection(const Vector3& direction) { direction_ = direction.normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

std::ostream& operator<<(std::ostream& out, const Ray& ray);

}  // namespace platform

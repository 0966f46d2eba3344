/*
 * Implements the 4D operations that the header only declares. All four components are treated
 * alike: w counts toward lengths, distances and interpolation, and nothing here divides by it. The
 * clamped Lerp delegates to the unclamped form, which is built on the header's operators.
 */
#include "platform/math/Vector4.h"

#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

float& Vector4::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Vector4 index!");
    }
}

float Vector4::operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

Vector4 Vector4::normalized() const {
    float length = magnitude();
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    // A step that would reach the target returns it exactly, so repeated calls end on it without
    // rounding error or overshoot.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Min(const Vector4& a, const Vector4& b) {
    // Chosen per component, so the result may equal neither input.
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(const Vector4& a, const Vector4& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace platform

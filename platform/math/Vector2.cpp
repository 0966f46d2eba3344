/*
 * Implements the 2D vector operations that the header only declares: interpolation, stepping
 * toward a target, angles, clamping and text output. The vector arithmetic returns new values, but
 * SmoothDamp also updates the caller's velocity, which must be carried from one call to the next.
 * Zero or tiny lengths are caught before a division by a length.
 */
#include "platform/math/Vector2.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

float& Vector2::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        default: throw std::out_of_range("Invalid Vector2 index!");
    }
}

// The const_cast only reaches the switch above; the component is read and returned by value, so
// the const vector is not modified.
float Vector2::operator[](int index) const { return const_cast<Vector2&>(*this)[index]; }

Vector2 Vector2::normalized() const {
    float length = magnitude();
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector2::Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector2 Vector2::LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    // Squaring loses the sign, so negative deltas are excluded here and step away from the target
    // instead. The zero test prevents a division by zero below.
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The signed factor is the z of the 3D cross product: from (1, 0) to (0, 1) it is 1, giving
    // +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector2 Vector2::Min(const Vector2& a, const Vector2& b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }

Vector2 Vector2::Max(const Vector2& a, const Vector2& b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

// Advances a critically damped spring by one step. With smoothTime 0.5 omega is 4; a deltaTime of
// 0.25 makes x 1 and decay 1 / 2.715 = 0.368, close to exp(-1).
Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    // Shortening the remaining distance to maxSpeed * smoothTime caps the speed; goal is then a
    // point on the way to target.
    Vector2 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector2 goal = current - change;

    Vector2 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector2 output = goal + (change + temp) * decay;

    // Never overshoot the original target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = Vector2::zero;
    }
    return output;
}

std::string Vector2::ToString() const {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f)", x, y);
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const Vector2& v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace platform

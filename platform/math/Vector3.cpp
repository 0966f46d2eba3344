/*
 * Implements the 3D vector operations: interpolation, stepping, angles, projection, rotation and
 * smoothing. Slerp and RotateTowards split a vector into unit direction and length, handle the two
 * separately and multiply them together at the end. Both turn the direction through the file-local
 * helpers, which expect unit input and do not check it. Vectors too short to have a usable
 * direction take a straight-line path instead.
 */
#include "platform/math/Vector3.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

// Any unit vector perpendicular to the unit vector `v`.
Vector3 AnyPerpendicular(const Vector3& v) {
    // The helper axis must not be nearly parallel to v, or the cross product would vanish. If
    // |v.x| is below 0.9 the product with right is longer than 0.43; otherwise the product with up
    // is at least 0.9 long.
    Vector3 other = std::fabs(v.x) < 0.9f ? Vector3::right : Vector3::up;
    return Vector3::Cross(v, other).normalized();
}

// Rodrigues' rotation of `v` about the unit `axis`, where `axis` is perpendicular to `v`.
Vector3 RotatePerpendicular(const Vector3& v, const Vector3& axis, float radians) {
    // The general formula has a third term, along the axis, that is zero only because v is
    // perpendicular to it. Turning right by PI / 2 about forward gives Cross(forward, right),
    // which is up.
    return v * std::cos(radians) + Vector3::Cross(axis, v) * std::sin(radians);
}

// The unit axis that turns unit `from` toward unit `to`; any perpendicular one when they are parallel.
Vector3 TurnAxis(const Vector3& from, const Vector3& to) {
    Vector3 axis = Vector3::Cross(from, to);
    float length = axis.magnitude();
    // For unit inputs this length is the sine of the angle between them, so it is near zero for
    // equal and for opposite directions. Opposite directions have no unique turning plane, and any
    // perpendicular axis gives a valid half turn.
    if (length > 1e-6f) return axis / length;
    return AnyPerpendicular(from);
}

}  // namespace

float& Vector3::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        default: throw std::out_of_range("Invalid Vector3 index!");
    }
}

float Vector3::operator[](int index) const { return const_cast<Vector3&>(*this)[index]; }

Vector3 Vector3::normalized() const {
    float length = magnitude();
    if (length > kEpsilon) return *this / length;
    return zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 delta = target - current;
    float sqrDistance = delta.sqrMagnitude();
    if (sqrDistance == 0.0f || (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    // From the origin to (3, 4, 0) with a delta of 2, the distance is 5 and the result (1.2, 1.6,
    // 0). A negative delta moves the other way without a limit.
    return current + delta / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the quotient slightly outside [-1, 1], where acos returns NaN.
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // Only the side on which axis lies matters, not its length: forward to right about up is +90,
    // and about down -90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrLength = Dot(onNormal, onNormal);
    if (sqrLength < Mathf::Epsilon) return zero;
    // Dividing by the squared length means onNormal need not be a unit vector: (3, 4, 0) onto (0,
    // 2, 0) gives 8 / 4 = 2, hence (0, 4, 0).
    return onNormal * (Dot(vector, onNormal) / sqrLength);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    float sqrLength = Dot(planeNormal, planeNormal);
    // With no usable normal nothing is removed, which matches Project returning zero: the two
    // results still add up to the vector.
    if (sqrLength < Mathf::Epsilon) return vector;
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrLength);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    if (vector.sqrMagnitude() > maxLength * maxLength) return vector.normalized() * maxLength;
    return vector;
}

Vector3 Vector3::Min(const Vector3& a, const Vector3& b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(const Vector3& a, const Vector3& b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // inNormal must have unit length, as nothing here divides by it. (1, -1, 0) against up has dot
    // product -1 and becomes (1, 1, 0).
    return inDirection - 2.0f * Dot(inNormal, inDirection) * inNormal;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::SlerpUnclamped(const Vector3& a, const Vector3& b, float t) {
    float lengthA = a.magnitude();
    float lengthB = b.magnitude();
    if (lengthA <= kEpsilon || lengthB <= kEpsilon) return LerpUnclamped(a, b, t);
    Vector3 dirA = a / lengthA;
    Vector3 dirB = b / lengthB;
    float length = lengthA + (lengthB - lengthA) * t;
    float cosine = Mathf::Clamp(Dot(dirA, dirB), -1.0f, 1.0f);
    if (cosine > 0.9995f) {
        // Nearly the same direction: the chord is as good as the arc and avoids dividing by sin(0).
        Vector3 dir = LerpUnclamped(dirA, dirB, t).normalized();
        return (dir == zero ? dirA : dir) * length;
    }
    float angle = std::acos(cosine);
    // From (2, 0, 0) to (0, 4, 0) at t 0.5, the length is 3 and the turn 45 degrees about forward,
    // giving about (2.12, 2.12, 0).
    return RotatePerpendicular(dirA, TurnAxis(dirA, dirB), angle * t) * length;
}

Vector3 Vector3::RotateTowards(const Vector3& current, const Vector3& target, float maxRadiansDelta,
                               float maxMagnitudeDelta) {
    float currentLength = current.magnitude();
    float targetLength = target.magnitude();
    if (currentLength <= kEpsilon || targetLength <= kEpsilon) {
        return MoveTowards(current, target, maxMagnitudeDelta);
    }
    Vector3 from = current / currentLength;
    Vector3 to = target / targetLength;
    float angle = std::acos(Mathf::Clamp(Dot(from, to), -1.0f, 1.0f));
    float length = Mathf::MoveTowards(currentLength, targetLength, maxMagnitudeDelta);
    if (maxRadiansDelta >= angle) return to * length;
    // A negative step turns away from the target, at most until the angle between them is PI. At
    // an angle of PI / 2 the step cannot go below -PI / 2.
    float step = maxRadiansDelta >= 0.0f ? maxRadiansDelta : Mathf::Max(maxRadiansDelta, angle - Mathf::PI);
    return RotatePerpendicular(from, TurnAxis(from, to), step) * length;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    if (deltaTime <= 0.0f) return current;
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    Vector3 goal = current - change;

    // Must be computed before currentVelocity is overwritten, since both the new velocity and the
    // output depend on the old one.
    Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = goal + (change + temp) * decay;

    // Never overshoot the original target.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        currentVelocity = zero;
    }
    return output;
}

std::string Vector3::ToString() const {
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "(%.2f, %.2f, %.2f)", x, y, z);
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace platform

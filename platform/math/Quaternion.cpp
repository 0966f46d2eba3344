/*
 * Creates, converts, compares and interpolates rotations held as quaternions. Euler and
 * LookRotation build on smaller constructors: the first multiplies three AngleAxis turns, the
 * second goes through a basis matrix or, when the directions are parallel, through FromToRotation.
 * Slerp and Lerp clamp t and pass on to their unclamped forms, and RotateTowards turns an angle
 * limit into a t for SlerpUnclamped. Interpolation and Angle take q and -q as the same rotation,
 * and interpolation results are normalised again so that rounding does not build up.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

namespace {

constexpr double kPi = 3.14159265358979323846;

Quaternion Scaled(const Quaternion& q, float s) { return {q.x * s, q.y * s, q.z * s, q.w * s}; }

// The same rotation with the opposite sign, used to choose the shorter arc.
Quaternion Negated(const Quaternion& q) { return {-q.x, -q.y, -q.z, -q.w}; }

// The rotation whose matrix has the orthonormal columns right, up and forward.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    float m00 = right.x, m10 = right.y, m20 = right.z;
    float m01 = up.x, m11 = up.y, m21 = up.z;
    float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    float trace = m00 + m11 + m22;
    Quaternion q;
    // Take the square root of the largest diagonal term, the one that cannot be near zero.
    if (trace > 0.0f) {
        // For the identity the trace is 3, so s is 0.25 and w comes out as 0.25 / 0.25 = 1.
        float s = 0.5f / std::sqrt(trace + 1.0f);
        q = {(m21 - m12) * s, (m02 - m20) * s, (m10 - m01) * s, 0.25f / s};
    } else if (m00 > m11 && m00 > m22) {
        // Half a turn about x has diagonal (1, -1, -1) and trace -1, where w is 0 and could not be
        // a divisor. Here s is 4 and x comes out as 1.
        float s = 2.0f * std::sqrt(1.0f + m00 - m11 - m22);
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = 2.0f * std::sqrt(1.0f + m11 - m00 - m22);
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = 2.0f * std::sqrt(1.0f + m22 - m00 - m11);
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // A tiny negative angle plus 360 can round up to 360 as a float, which would break the [0,
    // 360) range.
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

float& Quaternion::operator[](int index) {
    switch (index) {
        case 0: return x;
        case 1: return y;
        case 2: return z;
        case 3: return w;
        default: throw std::out_of_range("Invalid Quaternion index!");
    }
}

// The cast only lets the other overload do the lookup and its range check; nothing is written.
float Quaternion::operator[](int index) const { return const_cast<Quaternion&>(*this)[index]; }

Vector3 Quaternion::eulerAngles() const {
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length == 0.0) return Vector3::zero;
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;

    // Entries of the rotation matrix Ry * Rx * Rz that isolate each angle.
    double m12 = 2.0 * (qy * qz - qw * qx);
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch, yaw, roll;
    if (std::fabs(sinPitch) < 0.9999995) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(2.0 * (qx * qz + qw * qy), 1.0 - 2.0 * (qx * qx + qy * qy));
        roll = std::atan2(2.0 * (qx * qy + qw * qz), 1.0 - 2.0 * (qx * qx + qz * qz));
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so all of it is given to yaw.
        pitch = std::copysign(kPi / 2.0, sinPitch);
        // With roll taken as 0, the first matrix column is (cos yaw, 0, -sin yaw), so yaw can be
        // read from it even when the usual terms vanish.
        yaw = std::atan2(-2.0 * (qx * qz - qw * qy), 1.0 - 2.0 * (qy * qy + qz * qz));
        roll = 0.0;
    }
    constexpr double toDegrees = 180.0 / kPi;
    return {WrapDegrees(pitch * toDegrees), WrapDegrees(yaw * toDegrees), WrapDegrees(roll * toDegrees)};
}

Quaternion Quaternion::normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    // Epsilon is the smallest positive float, so this catches only a length of zero, including
    // components so small that their squares vanish.
    if (length < Mathf::Epsilon) return identity;
    return Scaled(*this, 1.0f / length);
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = normalized();
    float halfAngle = std::acos(Mathf::Clamp(q.w, -1.0f, 1.0f));
    angle = 2.0f * halfAngle * Mathf::Rad2Deg;
    // A w of -1 is the identity with its sign flipped and gives a full turn, reported as 0. Other
    // negative w values give angles above 180.
    if (angle >= 360.0f) angle = 0.0f;
    float sinHalf = std::sin(halfAngle);
    // Near the identity the vector part is too short to give a direction, so a fixed axis stands
    // in for the division.
    if (sinHalf < 1e-6f) {
        axis = Vector3::right;
    } else {
        axis = Vector3{q.x, q.y, q.z} / sinHalf;
    }
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first, which gives the order z, x, y that eulerAngles takes apart.
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) * AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    // A quaternion holds half the angle: 90 degrees about +y gives roughly (0, 0.707, 0, 0.707).
    float half = angle * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) return identity;
    float cosine = Vector3::Dot(a, b);
    if (cosine >= 1.0f - 1e-6f) return identity;
    if (cosine <= -1.0f + 1e-6f) {
        // Opposite: half a turn about any axis perpendicular to `from`.
        Vector3 other = std::fabs(a.x) < 0.9f ? Vector3::right : Vector3::up;
        Vector3 axis = Vector3::Cross(a, other).normalized();
        return {axis.x, axis.y, axis.z, 0.0f};
    }
    Vector3 axis = Vector3::Cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), which stand in the same
    // ratio as the sine and cosine of the half angle. Normalising therefore gives the rotation
    // without trigonometry. It fails for opposite directions, where all four parts go to 0, hence
    // the branch above.
    return Quaternion{axis.x, axis.y, axis.z, 1.0f + cosine}.normalized();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& upwards) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity;
    Vector3 right = Vector3::Cross(upwards.normalized(), f);
    // Both inputs are unit length, so this is the squared sine of the angle between them; near 0
    // they define no sideways axis.
    if (right.sqrMagnitude() < 1e-12f) return FromToRotation(Vector3::forward, f);
    right.Normalize();
    // Up is computed again from f and right, because `upwards` need not be perpendicular to f.
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    float sqrLength = Dot(q, q);
    if (sqrLength < Mathf::Epsilon) return identity;
    // The conjugate divided by the squared length, which also inverts a quaternion that is not of
    // unit length.
    return Scaled({-q.x, -q.y, -q.z, q.w}, 1.0f / sqrLength);
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // The absolute value makes q and -q count as equal, and the cap keeps acos within its domain.
    float cosine = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    if (cosine > 1.0f - kEpsilon) return 0.0f;
    return std::acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = b;
    float cosine = Dot(a, b);
    // A negative dot product means the other sign of b lies nearer; without the switch the path
    // would go the long way round.
    if (cosine < 0.0f) {
        end = Negated(b);
        cosine = -cosine;
    }
    if (cosine > 0.9995f) {
        // Nearly equal: sin(theta) would be too small to divide by.
        Quaternion q{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t,
                     a.w + (end.w - a.w) * t};
        return q.normalized();
    }
    float theta = std::acos(cosine);
    float sinTheta = std::sin(theta);
    // The weights move at constant angular speed: at t = 0 they are 1 and 0, at t = 1 they are 0
    // and 1.
    float wa = std::sin((1.0f - t) * theta) / sinTheta;
    float wb = std::sin(t * theta) / sinTheta;
    Quaternion q{a.x * wa + end.x * wb, a.y * wa + end.y * wb, a.z * wa + end.z * wb, a.w * wa + end.w * wb};
    return q.normalized();
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    Quaternion end = Dot(a, b) < 0.0f ? Negated(b) : b;
    // Follows the straight line between the two and is then normalised, so the turning speed
    // varies slightly along the way, unlike Slerp.
    Quaternion q{a.x + (end.x - a.x) * t, a.y + (end.y - a.y) * t, a.z + (end.z - a.z) * t, a.w + (end.w - a.w) * t};
    return q.normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    // Angle reports 0 for rotations under about 0.16 degrees apart, so this avoids dividing by
    // zero and lands exactly on `to`.
    if (angle == 0.0f) return to;
    // For 90 degrees apart and a limit of 30, t is 1/3. The cap at 1 prevents overshooting, and a
    // negative limit gives a negative t.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

std::string Quaternion::ToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "(%.5f, %.5f, %.5f, %.5f)", x, y, z, w);
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const Quaternion& q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace platform

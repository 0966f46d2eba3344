#pragma once
#include <iosfwd>
#include <string>

#include "platform/math/Vector3.h"

namespace platform {

// A rotation as a unit quaternion (x, y, z, w). Euler angles are degrees, applied z, then x, then y; a
// positive angle about +y turns +z toward +x.
struct Quaternion {
    // A default quaternion is the identity, not (0, 0, 0, 0): a zero quaternion rotates everything to zero.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr float kEpsilon = 0.000001f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static const Quaternion identity;

    float& operator[](int index);
    float operator[](int index) const;

    // Each angle in [0, 360). At ±90° pitch the roll is folded into the yaw and answered as 0.
    Vector3 eulerAngles() const;
    Quaternion normalized() const;  // identity when the length is next to zero
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY, float newZ, float newW) { x = newX; y = newY; z = newZ; w = newW; }
    // Angle in degrees [0, 360) and unit axis; the axis is +x for the identity.
    void ToAngleAxis(float& angle, Vector3& axis) const;

    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    static Quaternion AngleAxis(float angle, const Vector3& axis);  // identity for a zero axis
    // The shortest rotation taking the direction `from` to `to`; identity when either is zero.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // The rotation whose +z is `forward` and whose +y lies in the plane of `forward` and `upwards`.
    // A zero forward answers the identity; a forward parallel to `upwards` answers the shortest rotation
    // from +z to it.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& upwards = Vector3::up);
    static Quaternion Inverse(const Quaternion& q);
    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(const Quaternion& a, const Quaternion& b);  // degrees in [0, 180]
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);  // t clamped, shorter arc
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Component lerp on the shorter arc, normalised. t clamped.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns `from` toward `to` by at most maxDegreesDelta (a negative one turns away).
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);
    static Quaternion Normalize(const Quaternion& q) { return q.normalized(); }

    std::string ToString() const;  // "(x.xxxxx, y.yyyyy, z.zzzzz, w.wwwww)"
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Composition: (a * b) applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

constexpr Vector3 operator*(const Quaternion& q, const Vector3& v) {
    Vector3 axis{q.x, q.y, q.z};
    Vector3 t = 2.0f * Vector3::Cross(axis, v);
    return v + q.w * t + Vector3::Cross(axis, t);
}

inline Quaternion& operator*=(Quaternion& a, const Quaternion& b) { return a = a * b; }

// Approximate, by the dot product: q and -q (the same rotation) do not compare equal.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - Quaternion::kEpsilon;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace platform

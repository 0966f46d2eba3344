/*
 * Defines a four-float value with inline arithmetic, tolerant equality and implicit conversions to
 * and from Vector3. The conversions let 3D values enter 4D expressions and leave them again, but
 * they treat w as spare data and not as a homogeneous divisor. The remaining operations are
 * declared here and work on w like on the other components.
 */
#pragma once
#include <cmath>
#include <iosfwd>

#include "platform/math/Vector3.h"

namespace platform {

// Four floats: homogeneous points, matrix rows and columns, tangents.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr float kEpsilon = 0.00001f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Leaves w at its default of 0, as the conversion from Vector3 does. A homogeneous point needs
    // w set to 1 explicitly, since with 0 a matrix would not apply its translation.
    constexpr Vector4(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Implicit both ways: w is 0, or dropped.
    constexpr Vector4(const Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Do the
    // perspective division first where one is needed.
    constexpr operator Vector3() const { return {x, y, z}; }

    static const Vector4 zero;
    static const Vector4 one;

    float& operator[](int index);
    float operator[](int index) const;

    // Includes w, so the length of a point with w 1 is not that of its 3D part.
    float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    Vector4 normalized() const;  // zero when the length is no more than kEpsilon
    void Normalize() { *this = normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);  // t clamped
    static Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t);
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    static Vector4 Scale(const Vector4& a, const Vector4& b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vector4 Min(const Vector4& a, const Vector4& b);
    static Vector4 Max(const Vector4& a, const Vector4& b);
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float d) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
constexpr Vector4 operator*(float d, const Vector4& a) { return {a.x * d, a.y * d, a.z * d, a.w * d}; }
// Divides w as well, so dividing a homogeneous point by its own w leaves w at 1.
constexpr Vector4 operator/(const Vector4& a, float d) { return {a.x / d, a.y / d, a.z / d, a.w / d}; }
inline Vector4& operator+=(Vector4& a, const Vector4& b) { return a = a + b; }
inline Vector4& operator-=(Vector4& a, const Vector4& b) { return a = a - b; }
inline Vector4& operator*=(Vector4& a, float d) { return a = a * d; }
inline Vector4& operator/=(Vector4& a, float d) { return a = a / d; }

// Approximate: equal when the squared distance is below kEpsilon².
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    Vector4 d = a - b;
    // Strictly below the limit, and w counts too: vectors with the same x, y and z but w 0 and 1
    // are different.
    return Vector4::Dot(d, d) < Vector4::kEpsilon * Vector4::kEpsilon;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace platform

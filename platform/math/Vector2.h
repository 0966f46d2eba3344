/*
 * Defines a plain pair of floats with its constants, inline arithmetic and the declarations of the
 * longer operations. Vectors are passed by reference and results returned by value, so apart from
 * the mutating members, the compound assignments and SmoothDamp's velocity, operands stay
 * unchanged. Equality is tolerant, and the same small length decides when a vector is too short to
 * normalise.
 */
#pragma once
#include <cmath>
#include <iosfwd>
#include <string>

namespace platform {

// A 2D point or direction (screen points, canvas positions, stick input).
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Serves both as the length at or below which normalized() gives zero and as the distance
    // below which two vectors compare equal.
    static constexpr float kEpsilon = 0.00001f;
    // Compared in Angle with the product of the two lengths, not with one length. Two vectors of
    // length 1e-6 give 1e-12 and still have an angle, although normalized() would turn either into
    // zero.
    static constexpr float kEpsilonNormalSqrt = 1e-15f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    // The type is incomplete inside its own body, so the constants are only declared here and are
    // defined as inline constexpr after the class.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    float& operator[](int index);
    float operator[](int index) const;

    // Comparing squared lengths avoids the square root, but the limit must be squared too, which
    // drops its sign.
    float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Zero when the length is no more than kEpsilon.
    Vector2 normalized() const;
    void Normalize() { *this = normalized(); }
    void Set(float newX, float newY) { x = newX; y = newY; }

    static float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b);
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);  // t clamped
    static Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t);
    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    static float Angle(const Vector2& from, const Vector2& to);  // degrees; 0 when either is zero
    // Positive when `to` lies counter-clockwise of `from`.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    static Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Min(const Vector2& a, const Vector2& b);
    static Vector2 Max(const Vector2& a, const Vector2& b);
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    static Vector2 Perpendicular(const Vector2& v) { return {-v.y, v.x}; }  // turned 90° counter-clockwise
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& currentVelocity,
                              float smoothTime, float maxSpeed, float deltaTime);

    std::string ToString() const;  // "(x.xx, y.yy)"
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) { return {a.x - b.x, a.y - b.y}; }
// Multiplies component by component, as Scale does; use Dot for the scalar product.
constexpr Vector2 operator*(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
// Nothing guards against a zero component in the divisor, so callers must rule it out when they
// need finite results.
constexpr Vector2 operator/(const Vector2& a, const Vector2& b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
constexpr Vector2 operator*(const Vector2& a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, const Vector2& a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(const Vector2& a, float d) { return {a.x / d, a.y / d}; }
inline Vector2& operator+=(Vector2& a, const Vector2& b) { return a = a + b; }
inline Vector2& operator-=(Vector2& a, const Vector2& b) { return a = a - b; }
inline Vector2& operator*=(Vector2& a, float d) { return a = a * d; }
inline Vector2& operator/=(Vector2& a, float d) { return a = a / d; }

// Approximate: equal when the squared distance is below kEpsilon².
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    float dx = a.x - b.x;
    float dy = a.y - b.y;
    // The tolerance makes equality non-transitive: x values 0, 0.000006 and 0.000012 match their
    // neighbours (3.6e-11 < 1e-10), but the first and last differ (1.44e-10). A vector with a NaN
    // component is not equal even to itself.
    return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Vector2& v);

}  // namespace platform

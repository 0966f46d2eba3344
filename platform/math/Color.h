/*
 * Defines an RGBA value type with named constants and componentwise arithmetic usable at compile
 * time. The operators treat alpha like the other channels, so adding or scaling colours changes
 * opacity as well. Interpolation is built from these operators, and equality is delegated to
 * Vector4.
 */
#pragma once
#include <iosfwd>
#include <string>

#include "platform/math/Vector4.h"

namespace platform {

// A colour as linear RGBA floats, each usually in [0, 1].
struct Color {
    // A default colour has zero alpha too, so it matches clear rather than black.
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Leaving out alpha gives an opaque colour.
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    // Conversions are explicit both ways, so a colour and a Vector4 do not mix by accident; x, y,
    // z, w map to r, g, b, a.
    explicit constexpr Color(const Vector4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    explicit constexpr operator Vector4() const { return {r, g, b, a}; }

    // Only declared here because Color is still incomplete inside its own body. The inline
    // constexpr definitions below the class let all including files share one object.
    static const Color white;
    static const Color black;
    static const Color clear;  // transparent black
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    float& operator[](int index);
    float operator[](int index) const;

    // The weights add up to 1, so an even grey keeps its value; pure green gives 0.587. Alpha is
    // ignored.
    float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Alpha does not take part.
    float maxColorComponent() const;

    static Color Lerp(const Color& from, const Color& to, float t);  // t clamped
    static Color LerpUnclamped(const Color& from, const Color& to, float t);

    std::string ToString() const;  // "RGBA(r.rrr, g.ggg, b.bbb, a.aaa)"
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92f, 0.016f, 1.0f};  // a warm yellow, not pure (1, 1, 0)
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

constexpr Color operator+(const Color& p, const Color& q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
// Results are not clamped, and interpolation needs that: going from a brighter to a darker channel
// relies on a negative difference.
constexpr Color operator-(const Color& p, const Color& q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
// Multiplies channel by channel, as in tinting: white leaves the other colour unchanged.
constexpr Color operator*(const Color& p, const Color& q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
// Alpha is scaled as well: white times 0.5 has alpha 0.5 and so differs from gray.
constexpr Color operator*(const Color& p, float d) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
constexpr Color operator*(float d, const Color& p) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
constexpr Color operator/(const Color& p, float d) { return {p.r / d, p.g / d, p.b / d, p.a / d}; }

// Approximate, as for Vector4.
constexpr bool operator==(const Color& p, const Color& q) { return Vector4(p) == Vector4(q); }
// Negates the approximate comparison, so colours within its tolerance are not reported as
// different.
constexpr bool operator!=(const Color& p, const Color& q) { return !(p == q); }

std::ostream& operator<<(std::ostream& out, const Color& c);

}  // namespace platform

/*
 * Holds the colour type's indexed access, interpolation and text output.
 */
#include "platform/math/Color.h"

#include <cstdio>
#include <ostream>
#include <stdexcept>

#include "platform/math/Mathf.h"

namespace platform {

float& Color::operator[](int index) {
    switch (index) {
        case 0: return r;
        case 1: return g;
        case 2: return b;
        case 3: return a;
        default: throw std::out_of_range("Invalid Color index!");
    }
}

// Shares the switch and its range check with the other overload; the object is only read.
float Color::operator[](int index) const { return const_cast<Color&>(*this)[index]; }

float Color::maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

Color Color::Lerp(const Color& from, const Color& to, float t) { return LerpUnclamped(from, to, Mathf::Clamp01(t)); }

// Alpha is blended too, and t outside [0, 1] extrapolates.
Color Color::LerpUnclamped(const Color& from, const Color& to, float t) { return from + (to - from) * t; }

std::string Color::ToString() const {
    // Very large components are cut off at the buffer's end rather than overrunning it.
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "RGBA(%.3f, %.3f, %.3f, %.3f)", r, g, b, a);
    return buffer;
}

std::ostream& operator<<(std::ostream& out, const Color& c) {
    // Uses the stream's own precision, so 0.5 need not print as 0.500 as in ToString.
    return out << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

}  // namespace platform

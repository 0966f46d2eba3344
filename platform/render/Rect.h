#pragma once
#include <iosfwd>

#include "platform/math/Vector2.h"

namespace platform {

// An axis-aligned rectangle by its minimum corner and size (pixels, texels or canvas units).
// The minimum edges are inside, the maximum edges outside.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // A rectangle of negative size contains the points between its edges all the same.
    bool Contains(const Vector2& point) const;
    bool Overlaps(const Rect& other) const;
    // The point's place in the rectangle, 0..1 on each axis (not clamped).
    Vector2 NormalizedPosition(const Vector2& point) const;
    Vector2 PointFromNormalized(const Vector2& normalized) const;
};

constexpr bool operator==(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Rect& rect);

}  // namespace platform

/*
 * Does the hit tests and coordinate conversions of a rectangle, and prints it.
 */
#include "platform/render/Rect.h"

#include <algorithm>
#include <ostream>

namespace platform {

bool Rect::Contains(const Vector2& point) const {
    // Sorting the edges handles negative sizes: x 10 with width -4 is tested as 6 <= x < 10.
    float lowX = std::min(xMin(), xMax());
    float highX = std::max(xMin(), xMax());
    float lowY = std::min(yMin(), yMax());
    float highY = std::max(yMin(), yMax());
    return point.x >= lowX && point.x < highX && point.y >= lowY && point.y < highY;
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons, so rectangles that merely share an edge do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Vector2 Rect::NormalizedPosition(const Vector2& point) const {
    // An axis of zero size gives 0 instead of dividing by zero.
    return {width != 0 ? (point.x - x) / width : 0.0f, height != 0 ? (point.y - y) / height : 0.0f};
}

Vector2 Rect::PointFromNormalized(const Vector2& normalized) const {
    return {x + normalized.x * width, y + normalized.y * height};
}

std::ostream& operator<<(std::ostream& out, const Rect& rect) {
    return out << "(x:" << rect.x << ", y:" << rect.y << ", width:" << rect.width << ", height:" << rect.height
               << ")";
}

}  // namespace platform

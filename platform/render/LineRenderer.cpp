/*
 * Stores a line's points and answers its positions, blended width and colour, and bounds.
 * GetWorldPosition builds on the range-checked GetPosition, and bounds is built from those world
 * points.
 */
#include "platform/render/LineRenderer.h"

#include <algorithm>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"

namespace platform {

// Clamped before the cast, since a negative int would become a huge size_t.
void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) return;
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return Vector3::zero;
    return positions_[static_cast<size_t>(index)];
}

Vector3 LineRenderer::GetWorldPosition(int index) const {
    Vector3 p = GetPosition(index);
    // An out of range index reads zero, which in object space becomes the object's own origin.
    return useWorldSpace ? p : transform().TransformPoint(p);
}

float LineRenderer::WidthAt(float t) const { return Mathf::Lerp(startWidth, endWidth, t); }
Color LineRenderer::ColorAt(float t) const { return Color::Lerp(startColor, endColor, t); }

Bounds LineRenderer::bounds() const {
    if (positions_.empty()) return Renderer::bounds();
    // Starts as a zero-size box at the first point, so the world origin is not pulled in.
    Bounds out(GetWorldPosition(0), Vector3::zero);
    for (int i = 1; i < positionCount(); ++i) out.Encapsulate(GetWorldPosition(i));
    // The larger end width covers the widths blended between them.
    out.Expand(std::max(startWidth, endWidth));
    return out;
}

}  // namespace platform

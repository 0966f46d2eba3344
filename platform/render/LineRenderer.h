#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace platform {

// A strip through a list of points, widths and colours blended from start to end.
class LineRenderer : public Renderer {
public:
    float startWidth = 1.0f;
    float endWidth = 1.0f;
    Color startColor = Color::white;
    Color endColor = Color::white;
    bool useWorldSpace = true;  // otherwise the points are in the object's space
    bool loop = false;          // joins the last point to the first

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("startWidth", &LineRenderer::startWidth)
            .Field("endWidth", &LineRenderer::endWidth)
            .Field("startColor", &LineRenderer::startColor)
            .Field("endColor", &LineRenderer::endColor)
            .Field("useWorldSpace", &LineRenderer::useWorldSpace);
        Renderer::Declare(d);
    }

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // New points are at the origin; fewer drops the last ones. Negative counts are taken as 0.
    void SetPositionCount(int count);
    // Out of range indices are ignored on write and read the origin.
    void SetPosition(int index, const Vector3& position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    // A point in world space whichever space the points are kept in.
    Vector3 GetWorldPosition(int index) const;
    // The width and colour at t in 0..1 along the line.
    float WidthAt(float t) const;
    Color ColorAt(float t) const;

    Bounds bounds() const override;

private:
    std::vector<Vector3> positions_{Vector3::zero, Vector3::zero};
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace platform {

class Mesh;

// Where each texel of a mesh's UV space lies on the mesh: the texel centres inside a
// triangle's UVs, carried to that triangle's surface in the mesh's own space. A uniform grid
// over the points finds the texels near a point without visiting all of them.
class TexelSurface {
public:
    TexelSurface() = default;
    // Texels outside every triangle's UVs (or of a mesh without UVs) have no surface point.
    TexelSurface(const Mesh& mesh, int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t coveredCount() const { return texels_.size(); }
    const Bounds& bounds() const { return bounds_; }

    // Calls fn(texelIndex, localPoint) for every covered texel whose point may lie within
    // `radius` of `centre` (a box around it; the caller tests the exact distance).
    template <class F>
    void ForEachNear(const Vector3& centre, float radius, F&& fn) const;

private:
    struct Texel {
        std::uint32_t index;  // y * width + x
        Vector3 point;
    };
    int CellOf(float value, int axis) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<Texel> texels_;          // ordered by grid cell
    std::vector<std::uint32_t> cellStart_;  // texels_ of cell c are [cellStart_[c], cellStart_[c + 1])
    Bounds bounds_;
    int cells_[3] = {1, 1, 1};
    Vector3 cellSize_{1, 1, 1};
};

template <class F>
void TexelSurface::ForEachNear(const Vector3& centre, float radius, F&& fn) const {
    if (texels_.empty()) return;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = CellOf(centre[a] - radius, a);
        hi[a] = CellOf(centre[a] + radius, a);
    }
    for (int z = lo[2]; z <= hi[2]; ++z) {
        for (int y = lo[1]; y <= hi[1]; ++y) {
            for (int x = lo[0]; x <= hi[0]; ++x) {
                size_t c = (static_cast<size_t>(z) * cells_[1] + y) * cells_[0] + x;
                for (std::uint32_t i = cellStart_[c]; i < cellStart_[c + 1]; ++i) fn(texels_[i].index, texels_[i].point);
            }
        }
    }
}

}  // namespace platform

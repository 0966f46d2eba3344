/*
 * Rasterizes a mesh's triangles in UV space to find the surface point behind each covered texel,
 * then sorts those points into a uniform grid. The constructor does the whole build in order:
 * collect texels, take their bounds, size the cells, then lay the texels out cell by cell with a
 * counting sort. CellOf serves both the build and ForEachNear, so the two agree on which cell a
 * point belongs to.
 */
#include "platform/paint/TexelSurface.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Mesh.h"

namespace platform {

namespace {

constexpr int kMaxCellsPerAxis = 64;
constexpr float kEdgeSlack = 1e-6f;

}  // namespace

TexelSurface::TexelSurface(const Mesh& mesh, int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)) {
    // With mismatched UVs the surface keeps its size but stays empty, and ForEachNear returns
    // before it would index the empty cellStart_.
    if (mesh.uv.size() != mesh.vertices.size()) return;
    std::vector<bool> taken(static_cast<size_t>(width_) * height_, false);
    std::vector<Texel> found;
    const auto& v = mesh.vertices;
    const auto& uv = mesh.uv;
    for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
        std::uint32_t i0 = mesh.triangles[t], i1 = mesh.triangles[t + 1], i2 = mesh.triangles[t + 2];
        if (i0 >= v.size() || i1 >= v.size() || i2 >= v.size()) continue;
        // Texel space: texel (x, y) has its centre at (x + 0.5, y + 0.5).
        Vector2 a{uv[i0].x * width_, uv[i0].y * height_};
        Vector2 b{uv[i1].x * width_, uv[i1].y * height_};
        Vector2 c{uv[i2].x * width_, uv[i2].y * height_};
        float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // Triangles that collapse to a line or point in UV space cover no texel centre reliably,
        // and the weights below divide by this area.
        if (std::fabs(area) < 1e-12f) continue;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        int x1 = std::min(width_ - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        int y1 = std::min(height_ - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y) {
            for (int x = x0; x <= x1; ++x) {
                size_t index = static_cast<size_t>(y) * width_ + x;
                if (taken[index]) continue;  // overlapping UVs: the first triangle keeps it
                Vector2 p{x + 0.5f, y + 0.5f};
                // Dividing by the signed area makes the weights positive inside the triangle for
                // either winding, so mirrored UVs work too.
                float w1 = ((p.x - a.x) * (c.y - a.y) - (c.x - a.x) * (p.y - a.y)) / area;
                float w2 = ((b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y)) / area;
                float w0 = 1 - w1 - w2;
                // The slack accepts a centre lying on an edge despite rounding, so neighbouring
                // triangles leave no gap along their shared edge.
                if (w0 < -kEdgeSlack || w1 < -kEdgeSlack || w2 < -kEdgeSlack) continue;
                taken[index] = true;
                found.push_back({static_cast<std::uint32_t>(index), v[i0] * w0 + v[i1] * w1 + v[i2] * w2});
            }
        }
    }
    if (found.empty()) return;

    Vector3 lo = found.front().point, hi = lo;
    for (const Texel& t : found) {
        lo = Vector3::Min(lo, t.point);
        hi = Vector3::Max(hi, t.point);
    }
    bounds_.SetMinMax(lo, hi);
    // Near-cubic cells, at most 64 along the longest side.
    float longest = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z, 1e-6f});
    float cell = longest / kMaxCellsPerAxis;
    for (int a = 0; a < 3; ++a) {
        // Extents of 10 x 5 x 0 give a cell of 0.15625 and so 64, 32 and 1 cells; the lower limit
        // keeps a flat axis at one cell.
        cells_[a] = std::clamp(static_cast<int>(std::ceil((hi[a] - lo[a]) / cell)), 1, kMaxCellsPerAxis);
        cellSize_[a] = std::max((hi[a] - lo[a]) / cells_[a], 1e-6f);
    }
    auto cellIndex = [&](const Vector3& p) {
        return (static_cast<size_t>(CellOf(p.z, 2)) * cells_[1] + CellOf(p.y, 1)) * cells_[0] + CellOf(p.x, 0);
    };
    const size_t cellCount = static_cast<size_t>(cells_[0]) * cells_[1] * cells_[2];
    cellStart_.assign(cellCount + 1, 0);
    // Counts go one slot up so the running sum turns them into starts: cells holding 2, 0 and 3
    // texels give 0, 2, 2, 5.
    for (const Texel& t : found) ++cellStart_[cellIndex(t.point) + 1];
    for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
    texels_.resize(found.size());
    // A separate write cursor per cell, because advancing cellStart_ itself would destroy the
    // ranges ForEachNear reads.
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (const Texel& t : found) texels_[fill[cellIndex(t.point)]++] = t;
}

int TexelSurface::CellOf(float value, int axis) const {
    float lo = bounds_.min()[axis];
    int c = static_cast<int>(std::floor((value - lo) / cellSize_[axis]));
    // The highest point divides to exactly cells_[axis], one past the end, and belongs in the last
    // cell. Queries beyond the bounds land in border cells, so callers still have to test the
    // distance.
    return std::clamp(c, 0, cells_[axis] - 1);
}

}  // namespace platform

/*
 * Computes a mesh's bounding box from its vertices and checks its triangle indices.
 */
#include "platform/geometry/MeshGeometry.h"

namespace platform {

void MeshGeometry::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = Bounds();
        return;
    }
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    Vector3 lo = vertices.front();
    Vector3 hi = lo;
    for (const Vector3& v : vertices) {
        lo = Vector3::Min(lo, v);
        hi = Vector3::Max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

bool MeshGeometry::IsValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (std::uint32_t i : triangles) {
        if (i >= vertices.size()) return false;
    }
    return true;
}

}  // namespace platform

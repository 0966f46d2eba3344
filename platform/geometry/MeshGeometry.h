#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace platform {

// The triangles of a mesh in the object's space: what colliders and the navigation baker read.
// Indices are 32-bit, so one mesh holds any number of vertices. Triangles wind clockwise seen
// from the front (left-handed, as everything here). The renderer's Mesh adds the surface data.
class MeshGeometry {
public:
    virtual ~MeshGeometry() = default;

    std::vector<Vector3> vertices;
    std::vector<std::uint32_t> triangles;  // three indices per triangle
    Bounds bounds;                         // kept by RecalculateBounds, not on every edit

    size_t vertexCount() const { return vertices.size(); }
    size_t triangleCount() const { return triangles.size() / 3; }
    void RecalculateBounds();
    // Whether every index names a vertex (and, for a Mesh, its per-vertex lists fit).
    virtual bool IsValid() const;
    // Bumped by MarkModified; renderers and colliders rebuild their copies when it moves.
    std::uint64_t version() const { return version_; }
    void MarkModified() { ++version_; }

private:
    std::uint64_t version_ = 0;
};

}  // namespace platform

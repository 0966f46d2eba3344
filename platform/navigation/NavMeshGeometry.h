#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class MeshGeometry;
class Transform;

// World-space triangles to bake, each with its area (0 to 31). Triangles wind clockwise seen
// from their front, the engine's convention: cross(b - a, c - a) points out of the front, and a
// triangle is walked on when its front faces up (within the slope limit).
class NavMeshGeometry {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;       // three vertex indices each
    std::vector<std::uint8_t> areas;  // one per triangle

    void AddTriangle(const Vector3& a, const Vector3& b, const Vector3& c, int area);
    // A collider's surface: boxes exactly, spheres and capsules as faceted hulls, meshes as they are.
    void AddCollider(const Collider& collider, int area);
    void AddMesh(const MeshGeometry& mesh, const Transform& transform, int area);
    size_t triangleCount() const { return areas.size(); }
    Bounds bounds() const;
};

}  // namespace platform

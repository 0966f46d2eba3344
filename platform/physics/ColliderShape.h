#pragma once
#include <cstdint>
#include <memory>

#include "platform/math/Vector3.h"

namespace platform {

class MeshGeometry;

// A collider's geometry in its object's space, before scale. Colliders answer it; the physics
// world rebuilds its copy whenever the answer changes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };

    Kind kind = Kind::Box;
    Vector3 center;                    // all but meshes
    Vector3 size = Vector3::one;       // box
    float radius = 0.5f;               // sphere and capsule
    float height = 2.0f;               // capsule, tips included
    int direction = 1;                 // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const MeshGeometry> mesh;  // mesh; may be missing (then the collider has no geometry)
    std::uint64_t meshVersion = 0;
    bool convex = false;  // mesh: use its convex hull

    bool operator==(const ColliderShape& other) const;
};

}  // namespace platform

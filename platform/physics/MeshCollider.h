#pragma once
#include <memory>

#include "platform/physics/Collider.h"

namespace platform {

class MeshGeometry;

// Triangles of a mesh in the object's space (no centre). A non-convex mesh collider is hit on
// the front of its triangles only; on a body that is not kinematic it acts as its convex hull.
class MeshCollider : public Collider {
public:
    std::shared_ptr<const MeshGeometry> sharedMesh;  // may be missing: then the collider has no geometry
    bool convex = false;

    ColliderShape shape() const override;
};

}  // namespace platform

/*
 * Describes the collider as a mesh shape that shares the geometry instead of copying it.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/geometry/MeshGeometry.h"

namespace platform {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = sharedMesh;
    // Shape equality compares this too, so the same mesh at another version counts as changed.
    s.meshVersion = sharedMesh ? sharedMesh->version() : 0;
    s.convex = convex;
    return s;
}

}  // namespace platform

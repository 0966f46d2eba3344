#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/ColliderShape.h"

namespace platform {

class Transform;

// A collider's geometry placed in the world: scale applied, centre moved into world space.
// Scale follows the usual rules: a box scales per axis, a sphere by the largest axis, a capsule's
// height by its own axis and its radius by the larger of the two others.
struct WorldShape {
    ColliderShape::Kind kind = ColliderShape::Kind::Box;
    Vector3 center;                // world centre (the object's position for meshes)
    Quaternion rotation;           // the object's world rotation
    Vector3 halfExtents;           // box
    float radius = 0;              // sphere, capsule
    float halfSegment = 0;         // capsule: half the distance between the two cap centres
    Vector3 axis = Vector3::up;    // capsule: world direction of its axis
    Vector3 scale = Vector3::one;  // the object's lossy scale (meshes)
    const MeshGeometry* mesh = nullptr;
    bool convex = false;

    static WorldShape Of(const ColliderShape& shape, const Transform& transform);

    Bounds bounds() const;
    // Primitives only (box, sphere, capsule); meshes answer false.
    bool Contains(const Vector3& point) const;
    // Primitives only: the first hit within maxDistance along a unit direction. A ray whose
    // origin lies inside the shape does not hit it.
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, float& distance,
                 Vector3& normal) const;
    // Same-shape comparison of the sizes that a rebuild depends on (not the pose).
    bool SameSize(const WorldShape& other) const;
};

}  // namespace platform

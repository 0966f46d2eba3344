#pragma once
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class Transform;

// One hit of a ray or sphere cast. The collider pointer is valid until that collider is destroyed;
// keep a Ref<Collider> when the hit is stored.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;      // of the surface hit, facing the ray
    float distance = 0;  // along the ray from its origin
    Collider* collider = nullptr;

    Transform* transform() const;
    Rigidbody* rigidbody() const;  // the body the collider is attached to, or none
};

}  // namespace platform

#pragma once
#include <vector>

#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Rigidbody;
class SceneObject;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;        // points from the other collider toward this one
    float separation = 0;  // negative while the two penetrate
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What a collision callback receives, seen from the object it is delivered to. Pointers are
// valid during the callback.
struct Collision {
    Collider* collider = nullptr;        // the other collider
    Rigidbody* rigidbody = nullptr;      // the body the other collider is attached to, or none
    Vector3 relativeVelocity;            // the other side's velocity minus this side's, at first contact point
    Vector3 impulse;                     // total impulse the solver applied in this step
    std::vector<ContactPoint> contacts;  // empty in an exit callback

    SceneObject* gameObject() const;
    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace platform

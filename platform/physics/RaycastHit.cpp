/*
 * Reaches the transform and body through the collider, giving null when the hit holds no collider.
 */
#include "platform/physics/RaycastHit.h"

#include "platform/physics/Collider.h"

namespace platform {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

}  // namespace platform

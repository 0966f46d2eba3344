/*
 * Reaches the other side's object and transform through its collider, giving null when no collider
 * is set.
 */
#include "platform/physics/Collision.h"

#include "platform/physics/Collider.h"

namespace platform {

SceneObject* Collision::gameObject() const { return collider ? &collider->gameObject() : nullptr; }
Transform* Collision::transform() const { return collider ? &collider->transform() : nullptr; }

}  // namespace platform

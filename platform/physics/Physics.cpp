/*
 * Forwards static calls to the PhysicsWorld of whichever World is current at the moment of the
 * call. No state is kept here, so a setting such as gravity is applied to that world alone. The
 * Ray overloads unpack into the origin and direction forms, and CheckSphere builds on
 * OverlapSphere, so a change to those forms reaches them too.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"

namespace platform {

// Looked up on each call, because a stored reference would go on naming the earlier world after
// the current one changes.
PhysicsWorld& Physics::Current() { return World::Current().GetSystem<PhysicsWorld>(); }

Vector3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vector3& g) { Current().SetGravity(g); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers(); }
void Physics::SetQueriesHitTriggers(bool value) { Current().SetQueriesHitTriggers(value); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction q) {
    // There is no hit to fill in this overload, so null stands where the next one passes an
    // address.
    return Current().Raycast(origin, direction, nullptr, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction q) {
    // Cleared before the query so that a miss does not leave a result from an earlier call in a
    // reused hit. Callers therefore lose the old contents even when this returns false.
    hit = RaycastHit{};
    return Current().Raycast(origin, direction, &hit, maxDistance, layerMask, q);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return Raycast(ray.origin(), ray.direction(), hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction q) {
    return Current().RaycastAll(origin, direction, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction q) {
    return RaycastAll(ray.origin(), ray.direction(), maxDistance, layerMask, q);
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction q) {
    hit = RaycastHit{};
    return Current().SphereCast(origin, radius, direction, &hit, maxDistance, layerMask, q);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                              QueryTriggerInteraction q) {
    return Current().OverlapSphere(center, radius, layerMask, q);
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask, QueryTriggerInteraction q) {
    // The box is given by half extents: (1, 1, 1) describes one 2 units long on each side.
    return Current().OverlapBox(center, halfExtents, orientation, layerMask, q);
}

bool Physics::CheckSphere(const Vector3& center, float radius, int layerMask, QueryTriggerInteraction q) {
    // Runs the full overlap query and tests the list for emptiness, so the layer and trigger rules
    // match OverlapSphere exactly, and so does the cost.
    return !OverlapSphere(center, radius, layerMask, q).empty();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return Current().GetIgnoreLayerCollision(a, b); }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace platform

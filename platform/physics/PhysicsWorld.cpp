/*
 * Thin front over the PhysicsScene it owns, which does the work: settings, counts, component
 * callbacks and the two step phases pass straight through. Queries first pack the layer mask and
 * trigger choice into a QueryFilter, so the scene gets a plain yes or no about triggers. The one
 * rule added here is the range check on layer numbers when asking whether two layers ignore each
 * other. The scene is handed its World at construction, so the World passed to Simulate and
 * DeliverContacts goes unused.
 */
#include "platform/physics/PhysicsWorld.h"

#include "platform/physics/detail/PhysicsScene.h"

namespace platform {

namespace {
// Resolves q when the query is made, so UseGlobal follows the setting at that moment and a later
// SetQueriesHitTriggers affects later queries only.
detail::PhysicsScene::QueryFilter Filter(const detail::PhysicsScene& s, int layerMask, QueryTriggerInteraction q) {
    detail::PhysicsScene::QueryFilter f;
    f.layerMask = layerMask;
    f.hitTriggers = s.HitTriggers(q);
    return f;
}
}  // namespace

PhysicsWorld::PhysicsWorld(World& world) : scene_(std::make_unique<detail::PhysicsScene>(world)) {}

// Defined here, where PhysicsScene is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete the scene.
PhysicsWorld::~PhysicsWorld() = default;

Vector3 PhysicsWorld::gravity() const { return scene_->gravity(); }
void PhysicsWorld::SetGravity(const Vector3& g) { scene_->SetGravity(g); }
bool PhysicsWorld::queriesHitTriggers() const { return scene_->queriesHitTriggers; }
void PhysicsWorld::SetQueriesHitTriggers(bool value) { scene_->queriesHitTriggers = value; }

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) { scene_->IgnoreLayerCollision(a, b, ignore); }

bool PhysicsWorld::GetIgnoreLayerCollision(int a, int b) const {
    // Layers run from 0 to 31, one per bit of a 32-bit mask. A number outside that answers false,
    // meaning not ignored, without asking the scene.
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return !scene_->LayersCollide(a, b);
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance,
                           int layerMask, QueryTriggerInteraction q) {
    return scene_->Raycast(origin, direction, maxDistance, Filter(*scene_, layerMask, q), hit);
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction q) {
    return scene_->RaycastAll(origin, direction, maxDistance, Filter(*scene_, layerMask, q));
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit,
                              float maxDistance, int layerMask, QueryTriggerInteraction q) {
    return scene_->SphereCast(origin, radius, direction, maxDistance, Filter(*scene_, layerMask, q), hit);
}

std::vector<Collider*> PhysicsWorld::OverlapSphere(const Vector3& center, float radius, int layerMask,
                                                   QueryTriggerInteraction q) {
    return scene_->OverlapSphere(center, radius, Filter(*scene_, layerMask, q));
}

std::vector<Collider*> PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, int layerMask,
                                                QueryTriggerInteraction q) {
    return scene_->OverlapBox(center, halfExtents, orientation, Filter(*scene_, layerMask, q));
}

void PhysicsWorld::SyncTransforms() { scene_->Sync(false); }
size_t PhysicsWorld::colliderCount() const { return scene_->colliderCount(); }
size_t PhysicsWorld::bodyCount() const { return scene_->bodyCount(); }
size_t PhysicsWorld::contactPairCount() const { return scene_->pairCount(); }
size_t PhysicsWorld::listeningPairCount() const { return scene_->listeningPairCount(); }

void PhysicsWorld::Simulate(World&, float step) { scene_->Step(step); }
void PhysicsWorld::DeliverContacts(World&) { scene_->DeliverContacts(); }
void PhysicsWorld::ComponentAdded(Component& c) { scene_->ComponentAdded(c); }
void PhysicsWorld::ComponentRemoved(Component& c) { scene_->ComponentRemoved(c); }

}  // namespace platform

#pragma once
#include <memory>
#include <vector>

#include "platform/core/WorldSystem.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"

namespace platform {

class Collider;
namespace detail {
class PhysicsScene;
}

// The physics of one World (World::GetSystem<PhysicsWorld>()), on Bullet. Each physics step it
// pushes the transforms that changed, moves character motors, steps Bullet once by the fixed
// step, writes dynamic bodies back to their transforms and gathers contacts, which it delivers
// right after the step. Game code uses the static Physics functions, which reach the current
// World's PhysicsWorld.
class PhysicsWorld : public WorldSystem {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld() override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool value);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit* hit, float maxDistance, int layerMask,
                 QueryTriggerInteraction triggers);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       int layerMask, QueryTriggerInteraction triggers);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit* hit, float maxDistance,
                    int layerMask, QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, int layerMask,
                                         QueryTriggerInteraction triggers);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                      int layerMask, QueryTriggerInteraction triggers);
    // Pushes every transform change into the physics world now (queries do it by themselves).
    void SyncTransforms();

    size_t colliderCount() const;
    size_t bodyCount() const;
    size_t contactPairCount() const;  // pairs currently overlapping or touching
    size_t listeningPairCount() const;  // of those, the pairs whose stays some component handles

    detail::PhysicsScene& scene() { return *scene_; }

    void Simulate(World& world, float step) override;
    void DeliverContacts(World& world) override;
    void ComponentAdded(Component& component) override;
    void ComponentRemoved(Component& component) override;

private:
    std::unique_ptr<detail::PhysicsScene> scene_;
};

}  // namespace platform

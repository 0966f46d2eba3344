#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/QueryTriggerInteraction.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/detail/ContactTracker.h"
#include "platform/physics/detail/PhysicsRecords.h"

namespace platform {
class Component;
class SceneObject;
class Transform;
class World;
}  // namespace platform

namespace platform::detail {

class PairFilter;

// The Bullet world behind PhysicsWorld: records of colliders and bodies, the sync of transforms
// into Bullet, the step, contact gathering and the queries.
class PhysicsScene {
public:
    explicit PhysicsScene(World& world);
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    // ---- membership (components call these from their enable and disable hooks)
    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& rb);
    void RemoveBody(Rigidbody& rb);
    void ComponentAdded(Component& c);
    void ComponentRemoved(Component& c);

    // ---- the step
    void Step(float dt);
    void DeliverContacts();
    // Pushes changed transforms and fields into Bullet. Cheap when nothing moved.
    void Sync(bool full);
    void SyncMoved();

    // ---- queries
    struct QueryFilter {
        int layerMask = ~0;
        bool hitTriggers = true;
        const ColliderRecord* ignoreMotor = nullptr;  // motor sweeps: its own colliders and dynamic bodies are skipped
    };
    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, const QueryFilter& filter,
                 RaycastHit* hit);
    std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                       const QueryFilter& filter);
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                    const QueryFilter& filter, RaycastHit* hit);
    std::vector<Collider*> OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter);
    std::vector<Collider*> OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                                      const QueryFilter& filter);
    bool RaycastOne(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                    RaycastHit& hit);

    // ---- motors
    void MoveMotor(CharacterMotor& motor, const Vector3& displacement);

    // ---- settings
    Vector3 gravity() const { return gravity_; }
    void SetGravity(const Vector3& g);
    bool queriesHitTriggers = true;
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersCollide(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }
    bool HitTriggers(QueryTriggerInteraction q) const {
        return q == QueryTriggerInteraction::UseGlobal ? queriesHitTriggers : q == QueryTriggerInteraction::Collide;
    }

    size_t colliderCount() const { return colliders_.size(); }
    size_t bodyCount() const { return bodies_.size(); }
    size_t pairCount() const { return contacts_.pairCount(); }
    size_t listeningPairCount() const { return contacts_.listeningCount(); }
    World& world() const { return world_; }

    // Whether a Bullet object passes a query filter; used by the query callbacks.
    const ColliderRecord* Accept(const btCollisionObject* object, const QueryFilter& filter) const;

private:
    friend class PairFilter;

    void UpdateCollider(ColliderRecord& r, bool checkFields);
    void UpdateBody(BodyRecord& b, bool full);
    void ResolveOwner(ColliderRecord& r);
    void SetOwner(ColliderRecord& r, BodyRecord* body, ColliderRecord* motor);
    void BuildShape(ColliderRecord& r);
    void Readd(ColliderRecord& r);
    void Unlink(ColliderRecord& r);
    void PlaceCollider(ColliderRecord& r);
    void RebuildCompound(BodyRecord& b);
    void ApplyBodyConfig(BodyRecord& b);
    void ReaddBody(BodyRecord& b);
    void Wake(btCollisionObject& object, bool& flag);
    // Wakes the sleeping moving bodies whose boxes touch the object's, before static geometry under
    // them moves or goes.
    void WakeBodiesNear(const btCollisionObject& object);
    void MarkDirty(ColliderRecord& r);
    void MarkOwnersDirty(SceneObject& root);
    void DestroyRecord(ColliderRecord& r);
    void DestroyBody(BodyRecord& b);

    void ApplyMoves();
    void MoveMotors(float dt);
    void ApplyVelocities();
    void WriteBack();
    static void TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info);
    void Detect(float dt);
    void DetectWithoutIntegrating(float dt);
    bool HasDynamicBody() const;
    void GatherContacts();
    void GatherManifold(const btPersistentManifold& manifold);
    void Sleep();

    // Contact targets: who hears a collider's callbacks.
    // `mayGrow`: the change may give the collider a listener it lacked.
    void TargetsChanged(ColliderRecord& r, bool mayGrow);
    void TargetsChangedOn(SceneObject& object, bool mayGrow);
    void RefreshTargets(ColliderRecord& r);
    void RefreshQueuedTargets();
    bool PairListens(const ContactKey& key, Collider& a, Collider& b) const;

    btTransform ShapePose(const ColliderRecord& r) const;
    btTransform BodyPose(const BodyRecord& b) const;
    Vector3 VelocityAt(const ColliderRecord& r, const Vector3& point) const;
    bool SweepMotor(const ColliderRecord& motor, const btConvexShape& capsule, const Vector3& from, const Vector3& to,
                    float& fraction, Vector3& normal);
    Vector3 SlideMotor(ColliderRecord& motor, const btConvexShape& capsule, Vector3 center, Vector3 motion,
                       bool& grounded, float cosSlope, float skin);
    Vector3 Depenetrate(const ColliderRecord& motor, const btConvexShape& capsule, Vector3 center);
    bool Deliver(const ContactEvent& e, bool toA, unsigned long long forgets);

    World& world_;
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> bullet_;
    std::unique_ptr<PairFilter> filter_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    std::unordered_map<const SceneObject*, BodyRecord*> bodyByObject_;
    std::unordered_map<const SceneObject*, ColliderRecord*> motorByObject_;
    std::vector<ColliderRecord*> dirty_;
    std::vector<ColliderRecord*> motors_;
    std::vector<Transform*> moved_;  // transforms the step itself moved since the last full sync
    std::vector<btCollisionObject*> awake_;
    std::vector<std::shared_ptr<ShapeData>> retired_;  // shapes a compound may still use until the next sync ends
    bool bodiesDirty_ = true;
    int addedSinceOptimize_ = 0;
    unsigned long long syncedStamp_ = ~0ull;
    float step_ = 0.02f;

    ContactTracker contacts_;
    ContactTracker::Listens listens_;
    std::vector<ContactEvent> events_;
    std::vector<ColliderRecord*> targetsQueue_;  // records whose targets are stale
    std::vector<unsigned long long> tested_;     // colliders awake in the last step
    std::vector<btBroadphasePair*> testedPairs_;  // pairs Bullet tested in the step, valid until the next
    bool delivering_ = false;
    bool targetsGrew_ = false;  // a target may have been added while delivering
    std::array<std::uint32_t, 32> layerMasks_;
    unsigned layerEpoch_ = 1;
    Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

}  // namespace platform::detail

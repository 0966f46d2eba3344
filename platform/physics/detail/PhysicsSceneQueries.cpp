// Ray casts, sphere casts and overlap tests. Bullet's broad phase finds the candidates; boxes,
// spheres and capsules are then hit exactly by WorldShape, meshes by Bullet's triangle tests.
#include <algorithm>
#include <cmath>
#include <set>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform::detail {

namespace {

constexpr float kFarAway = 1e6f;  // the length of a ray of unlimited distance
// At or below this fraction a hit counts as lying at the start of the query, not along its path.
constexpr float kStartFraction = 1e-6f;

// Tests one collider exactly, with dir of unit length. For a mesh, distance and normal are written
// only when it returns true.
bool HitShape(const ColliderRecord& r, const Vector3& origin, const Vector3& dir, float maxDistance, float& distance,
              Vector3& normal) {
    if (r.world.kind != ColliderShape::Kind::Mesh) return r.world.Raycast(origin, dir, maxDistance, distance, normal);
    // A mesh needs its data, its Bullet object and either triangles or a built hull; lacking these
    // it counts as a miss.
    if (!r.data || !r.object || (!r.data->triangles && !r.builtConvex)) return false;
    btVector3 from = ToBt(origin);
    btVector3 to = ToBt(origin + dir * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    // Only the fronts of a mesh's triangles are hit, so a ray from inside a closed mesh leaves it.
    cb.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    btTransform a(btQuaternion::getIdentity(), from);
    btTransform b(btQuaternion::getIdentity(), to);
    // Tests this one object directly, since the broad phase has already chosen it or, for
    // RaycastOne, the caller has.
    btCollisionWorld::rayTestSingle(a, b, r.object.get(), r.data->shape.get(), r.object->getWorldTransform(), cb);
    if (!cb.hasHit()) return false;
    if (r.builtConvex && cb.m_closestHitFraction <= kStartFraction) return false;  // started inside the hull
    // The fraction runs along the segment from origin to maxDistance: 0.25 of 40 is a distance of
    // 10.
    distance = cb.m_closestHitFraction * maxDistance;
    normal = FromBt(cb.m_hitNormalWorld).normalized();
    return true;
}

// Receives the broad phase's candidates for a ray and tests them with HitShape. It keeps either
// the nearest hit or, with all set, one hit for each collider struck.
class RayGather : public btBroadphaseRayCallback {
public:
    RayGather(const PhysicsScene& scene, const Vector3& origin, const Vector3& dir, float length,
              const PhysicsScene::QueryFilter& filter, bool all)
        : scene_(scene), origin_(origin), dir_(dir), length_(length), filter_(filter), all_(all) {
        for (int i = 0; i < 3; ++i) {
            // The broad phase reads these inverses and signs for its box tests, so they must be
            // filled in before rayTest. A zero component takes a huge value instead of a division
            // by zero.
            m_rayDirectionInverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0.0f;
        }
        // dir has unit length, so the ray parameter is a distance and the limit is simply the
        // length.
        m_lambda_max = length;
        // Infinity lets the first hit win the comparison and leaves length_ as the limit until
        // then.
        best_.distance = INFINITY;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const ColliderRecord* r = scene_.Accept(object, filter_);
        if (!r) return true;
        // In nearest mode the tested length shrinks to the best hit so far, so farther shapes drop
        // out in HitShape.
        float limit = all_ ? length_ : std::min(length_, best_.distance);
        float d;
        Vector3 n;
        if (!HitShape(*r, origin_, dir_, limit, d, n)) return true;
        RaycastHit hit{origin_ + dir_ * d, n, d, r->collider};
        if (all_) {
            hits_.push_back(hit);
        } else if (d < best_.distance ||
                   (d == best_.distance && r->collider->creationIndex() < best_.collider->creationIndex())) {
            // At equal distance the collider created first wins, so the answer does not depend on
            // the order in which the broad phase offers candidates.
            best_ = hit;
        }
        return true;
    }

    const RaycastHit& best() const { return best_; }
    std::vector<RaycastHit>& hits() { return hits_; }

private:
    const PhysicsScene& scene_;
    Vector3 origin_;
    Vector3 dir_;
    float length_;
    PhysicsScene::QueryFilter filter_;
    bool all_;
    RaycastHit best_;
    std::vector<RaycastHit> hits_;
};

// Keeps the nearest hit of a sphere sweep. object_ stays null when nothing was hit, which is how
// SphereCast tells a miss.
class SweepGather : public btCollisionWorld::ConvexResultCallback {
public:
    SweepGather(const PhysicsScene& scene, const PhysicsScene::QueryFilter& filter) : scene_(scene), filter_(filter) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_) != nullptr;
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        // Colliders the sphere overlaps at its start are not reported.
        if (r.m_hitFraction <= kStartFraction || r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        object_ = r.m_hitCollisionObject;
        // Despite the member's name, Bullet's world sweep supplies this point in world space.
        point_ = FromBt(r.m_hitPointLocal);
        btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                         : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        normal_ = FromBt(n).normalized();
        return m_closestHitFraction;
    }

    const btCollisionObject* object_ = nullptr;
    Vector3 point_;
    Vector3 normal_;

private:
    const PhysicsScene& scene_;
    PhysicsScene::QueryFilter filter_;
};

// Collects the colliders that touch the probe. A pair can report many contacts, and the set
// reduces them to one entry.
class OverlapGather : public btCollisionWorld::ContactResultCallback {
public:
    OverlapGather(const PhysicsScene& scene, const PhysicsScene::QueryFilter& filter, const btCollisionObject* probe)
        : scene_(scene), filter_(filter), probe_(probe) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return scene_.Accept(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter_) != nullptr;
    }

    btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int,
                             const btCollisionObjectWrapper* w1, int, int) override {
        // contactTest can also report pairs with a small gap between them; those are dropped,
        // while exact touching at 0 counts.
        if (cp.getDistance() > 0.0f) return 0;
        // The probe can be either object of the pair, so the other one is picked by comparison.
        const btCollisionObject* other =
            w0->getCollisionObject() == probe_ ? w1->getCollisionObject() : w0->getCollisionObject();
        if (const ColliderRecord* r = scene_.Accept(other, filter_)) found.insert(r->collider);
        return 0;
    }

    // Ordering by creation index rather than by address makes the results repeatable between runs.
    // Two colliders with the same index would merge into one entry, so indices must be unique.
    struct ByCreation {
        bool operator()(const Collider* a, const Collider* b) const { return a->creationIndex() < b->creationIndex(); }
    };
    std::set<Collider*, ByCreation> found;

private:
    const PhysicsScene& scene_;
    PhysicsScene::QueryFilter filter_;
    const btCollisionObject* probe_;
};

// Normalizes the direction and caps the length for the ray and sphere casts. (0, 0, 5) with
// infinite distance gives dir (0, 0, 1) and length 1e6, so hit distances are in world units, not
// multiples of the argument.
bool Direction(const Vector3& direction, float maxDistance, Vector3& dir, float& length) {
    float len = direction.magnitude();
    // The negated comparison also rejects a NaN distance, which a plain test for <= 0 would let
    // through.
    if (len <= Vector3::kEpsilon || !(maxDistance > 0)) return false;
    dir = direction / len;
    length = std::min(maxDistance, kFarAway);
    return true;
}

}  // namespace

// The filter shared by rays, sweeps, overlaps and motors: it returns the record behind a Bullet
// object, or null if the query must ignore it.
const ColliderRecord* PhysicsScene::Accept(const btCollisionObject* object, const QueryFilter& filter) const {
    // This must come first: the user pointer is read as a ColliderRecord only for objects marked
    // with this index.
    if (object->getUserIndex() != kColliderObject) return nullptr;
    auto* r = static_cast<const ColliderRecord*>(object->getUserPointer());
    const Collider& c = *r->collider;
    if (c.destroyed()) return nullptr;
    unsigned layer = static_cast<unsigned>(c.gameObject().layer());
    // Tests the bit of the collider's layer: layer 3 passes mask 8, since 8 >> 3 is 1, and fails
    // mask 7. The layer must lie in 0 to 31 for the shift to be defined.
    if (((static_cast<unsigned>(filter.layerMask) >> layer) & 1u) == 0) return nullptr;
    if (c.isTrigger && !filter.hitTriggers) return nullptr;
    if (filter.ignoreMotor) {
        if (r->motorOwner == filter.ignoreMotor) return nullptr;
        // In motor queries a non-kinematic body does not block, so motors move through it.
        if (r->body && !r->body->kinematic) return nullptr;
    }
    return r;
}

// Finds the nearest hit; hit may be null when only the yes or no matters. Invalid directions and
// distances return before Sync.
bool PhysicsScene::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                           const QueryFilter& filter, RaycastHit* hit) {
    Vector3 dir;
    float length;
    if (!Direction(direction, maxDistance, dir, length)) return false;
    Sync(false);
    RayGather gather(*this, origin, dir, length, filter, false);
    // Asks the broad phase directly instead of the world, so that RayGather can choose the exact
    // test for each shape.
    broadphase_->rayTest(ToBt(origin), ToBt(origin + dir * length), gather);
    if (!gather.best().collider) return false;
    if (hit) *hit = gather.best();
    return true;
}

// Returns at most one hit per collider, nearest first; a mesh contributes only its closest front
// face.
std::vector<RaycastHit> PhysicsScene::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                                 const QueryFilter& filter) {
    Vector3 dir;
    float length;
    if (!Direction(direction, maxDistance, dir, length)) return {};
    Sync(false);
    RayGather gather(*this, origin, dir, length, filter, true);
    broadphase_->rayTest(ToBt(origin), ToBt(origin + dir * length), gather);
    std::vector<RaycastHit> hits = std::move(gather.hits());
    // std::sort is not stable, so ties need the creation index to give a fixed order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    });
    return hits;
}

// Tests a single collider without going through Accept, so layer masks and trigger settings play
// no part.
bool PhysicsScene::RaycastOne(const Collider& c, const Vector3& origin, const Vector3& direction, float maxDistance,
                              RaycastHit& hit) {
    Vector3 dir;
    float length;
    if (!Direction(direction, maxDistance, dir, length)) return false;
    Sync(false);
    const ColliderRecord* r = c.record_;
    if (!r) return false;
    float d;
    Vector3 n;
    if (!HitShape(*r, origin, dir, length, d, n)) return false;
    hit = RaycastHit{origin + dir * d, n, d, r->collider};
    return true;
}

// Reports the distance the sphere's center travels, not the distance to the contact point:
// fraction 0.25 of length 8 gives 2.
bool PhysicsScene::SphereCast(const Vector3& origin, float radius, const Vector3& direction, float maxDistance,
                              const QueryFilter& filter, RaycastHit* hit) {
    Vector3 dir;
    float length;
    if (!Direction(direction, maxDistance, dir, length)) return false;
    Sync(false);
    // Keeps the shape valid for a zero or negative radius, which then acts almost like a ray.
    btSphereShape sphere(std::max(radius, 1e-4f));
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + dir * length));
    SweepGather gather(*this, filter);
    bullet_->convexSweepTest(&sphere, from, to, gather, 0.0f);
    if (!gather.object_) return false;
    if (hit) {
        // The cast holds because needsCollision let through only objects that Accept recognized as
        // colliders.
        auto* r = static_cast<const ColliderRecord*>(gather.object_->getUserPointer());
        *hit = RaycastHit{gather.point_, gather.normal_, gather.m_closestHitFraction * length, r->collider};
    }
    return true;
}

// Returns the colliders touching the sphere in creation order, which is the order of the gather's
// set.
std::vector<Collider*> PhysicsScene::OverlapSphere(const Vector3& center, float radius, const QueryFilter& filter) {
    Sync(false);
    btSphereShape sphere(std::max(radius, 1e-4f));
    // A temporary object that stays outside the world and points to the local shape, so both must
    // live until contactTest returns.
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    OverlapGather gather(*this, filter, &probe);
    bullet_->contactTest(&probe, gather);
    return {gather.found.begin(), gather.found.end()};
}

std::vector<Collider*> PhysicsScene::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                                const Quaternion& orientation, const QueryFilter& filter) {
    Sync(false);
    // Negative extents are mirrored and flat ones thickened: (-1, 0, 2) becomes (1, 0.0001, 2).
    Vector3 h(std::max(std::fabs(halfExtents.x), 1e-4f), std::max(std::fabs(halfExtents.y), 1e-4f),
              std::max(std::fabs(halfExtents.z), 1e-4f));
    btBoxShape box(ToBt(h));
    // Bullet takes a box's margin out of its extents, so the margin must stay below the smallest
    // half extent. A half extent of 0.02 gets 0.01, while a large box gets 0.04.
    box.setMargin(std::min({0.04f, h.x * 0.5f, h.y * 0.5f, h.z * 0.5f}));
    btCollisionObject probe;
    probe.setCollisionShape(&box);
    probe.setWorldTransform(Pose(orientation, center));
    OverlapGather gather(*this, filter, &probe);
    bullet_->contactTest(&probe, gather);
    return {gather.found.begin(), gather.found.end()};
}

}  // namespace platform::detail

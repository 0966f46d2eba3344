/*
 * Mirrors the scene's colliders and rigid bodies into a Bullet world, steps it and writes the
 * results back to the components. Each collider gets a Bullet object of its own, and the solid
 * colliders of a body also become children of that body's compound shape, through which they reach
 * the solver. Additions, removals and edits mostly leave marks (dirty, stale, compoundDirty,
 * bodiesDirty_, the layer epoch), which Sync turns into Bullet calls, colliders before bodies.
 * Step then applies moves and velocities, detects, writes back, gathers contacts and puts what did
 * not move to sleep. Records live behind unique_ptr, so raw pointers to them survive reordering of
 * the lists.
 */
#include "platform/physics/detail/PhysicsScene.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btEmptyShape.h>

#include "platform/core/World.h"
#include "platform/geometry/MeshGeometry.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactHandlers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"

namespace platform::detail {

namespace {

// The bits that Readd and ReaddBody clear before choosing flags afresh, so that nothing of an
// earlier role (static, kinematic, without response) lingers when a collider changes owner or a
// body stops being kinematic.
constexpr int kStaticFlags = btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT |
                             btCollisionObject::CF_NO_CONTACT_RESPONSE;

float MinComponent(const Vector3& v) { return std::min({v.x, v.y, v.z}); }

// Exactly +0 on every axis (Vector3's == is approximate).
bool IsZero(const Vector3& v) {
    // Negative zero fails the test, so a velocity of -0 counts as something set: ApplyVelocities
    // would wake a sleeper for it, and WriteBack replaces it by a plain zero on a resting
    // kinematic body.
    auto zero = [](float f) { return f == 0.0f && !std::signbit(f); };
    return zero(v.x) && zero(v.y) && zero(v.z);
}

// Box with a margin that fits inside it: Bullet keeps the outer size, and a thin floor or
// wall stays as thin as it was set.
std::unique_ptr<btBoxShape> MakeBox(const Vector3& half) {
    // A flat box is given a minimal thickness: a half extent of 0 becomes 0.0001 and its margin
    // 0.00005. A floor with half height 0.01 gets a margin of 0.005, since Bullet's usual 0.04
    // would be thicker than the box itself.
    Vector3 h(std::max(half.x, 1e-4f), std::max(half.y, 1e-4f), std::max(half.z, 1e-4f));
    auto box = std::make_unique<btBoxShape>(ToBt(h));
    box->setMargin(std::min(0.04f, MinComponent(h) * 0.5f));
    return box;
}

bool NearlySame(const btTransform& a, const btTransform& b) {
    const float e = 1e-5f;
    // The quaternions q and -q are the same rotation, hence the absolute value. The dot product is
    // the cosine of half the angle between the two, so the limit lets through about a thousandth
    // of a radian; the distance is compared squared to save the root.
    return (a.getOrigin() - b.getOrigin()).length2() < e * e &&
           std::fabs(a.getRotation().dot(b.getRotation())) > 1.0f - 1e-7f;
}

}  // namespace

// Decides which Bullet objects may pair: the layer matrix, and the pairs that mean something
// (body against body, body against static or motor geometry, trigger against anything that
// moves). Static geometry never pairs with static geometry.
class PairFilter : public btOverlapFilterCallback {
public:
    explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}

    // Bullet asks this when two boxes begin to overlap and then keeps the pair. The answer
    // therefore must not change while both objects stay in the world: whatever it reads here
    // (layer, trigger, kinematic, hasSolids, owner) leads to a removal and a new insertion when it
    // changes.
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        bool body0 = o0->getUserIndex() == kBodyObject;
        bool body1 = o1->getUserIndex() == kBodyObject;
        if (body0 && body1) {
            auto* a = static_cast<BodyRecord*>(o0->getUserPointer());
            auto* b = static_cast<BodyRecord*>(o1->getUserPointer());
            // A body without solids holds just its placeholder sphere, which must not hit
            // anything. Two kinematic bodies cannot push each other, so their pair would be wasted
            // work.
            if (!a->hasSolids || !b->hasSolids || (a->kinematic && b->kinematic)) return false;
            return scene_.LayersCollide(a->layer, b->layer);
        }
        if (body0 || body1) {
            auto* b = static_cast<BodyRecord*>((body0 ? o0 : o1)->getUserPointer());
            auto* c = static_cast<ColliderRecord*>((body0 ? o1 : o0)->getUserPointer());
            // Triggers are left to the collider pairs below: a body's solid colliders also have
            // objects of their own, and those are what a trigger meets.
            if (!b->hasSolids || b->kinematic || c->trigger) return false;
            // A collider carried by another body or motor is refused. One carried by a body is
            // already a child of that body's compound and would collide twice; a motor is its own
            // motorOwner, which is how its capsule is recognised.
            bool staticOrMotor = !c->owned() || c->motorOwner == c;
            return staticOrMotor && scene_.LayersCollide(b->layer, c->layer);
        }
        auto* a = static_cast<ColliderRecord*>(o0->getUserPointer());
        auto* b = static_cast<ColliderRecord*>(o1->getUserPointer());
        if (!a->trigger && !b->trigger) return false;
        if (!a->owned() && !b->owned()) return false;
        // Colliders that move together never trigger each other. The null checks matter: two
        // colliders without a body would otherwise compare as having the same one.
        if (a->body && a->body == b->body) return false;
        if (a->motorOwner && a->motorOwner == b->motorOwner) return false;
        return scene_.LayersCollide(a->layer, b->layer);
    }

private:
    const PhysicsScene& scene_;
};

PhysicsScene::PhysicsScene(World& world) : world_(world) {
    // All bits set: at the start every layer collides with every other.
    layerMasks_.fill(0xFFFFFFFFu);
    config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    dispatcher_->setNearCallback(&PhysicsScene::TestPair);
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    bullet_ =
        std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
    bullet_->setGravity(ToBt(gravity_));
    // Objects that do not move are put to sleep after each step; only what moved needs new boxes.
    bullet_->setForceUpdateAllAabbs(false);
    filter_ = std::make_unique<PairFilter>(*this);
    // This callback and the filter both hold on to this scene's address, so the scene must stay
    // where it was constructed for as long as they are in use.
    listens_ = [this](const ContactKey& key, Collider& a, Collider& b) { return PairListens(key, a, b); };
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
}

PhysicsScene::~PhysicsScene() {
    // Objects leave Bullet while their records still own them, and record_ is cleared so that a
    // component that outlives the scene does not point to a freed record.
    for (auto& b : bodies_) {
        if (b->inBullet) bullet_->removeRigidBody(b->body.get());
        b->rb->record_ = nullptr;
    }
    for (auto& r : colliders_) {
        if (r->inBullet) bullet_->removeCollisionObject(r->object.get());
        r->collider->record_ = nullptr;
    }
}

// ---------------------------------------------------------------- membership

void PhysicsScene::MarkDirty(ColliderRecord& r) {
    r.dirty = true;
    // The queued flag keeps a record from entering dirty_ twice, however many edits it gets
    // between two syncs.
    if (!r.queued) {
        r.queued = true;
        dirty_.push_back(&r);
    }
}

void PhysicsScene::MarkOwnersDirty(SceneObject& root) {
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        if (c->record_) MarkDirty(*c->record_);
    }
}

void PhysicsScene::AddCollider(Collider& c) {
    // Adding twice, or adding a destroyed collider, does nothing. Otherwise only the record is
    // made here; the shape and the Bullet object come with the next sync, so several edits before
    // it cost one build.
    if (c.record_ || c.destroyed()) return;
    auto owned = std::make_unique<ColliderRecord>();
    ColliderRecord& r = *owned;
    r.collider = &c;
    r.motor = dynamic_cast<CharacterMotor*>(&c);
    r.index = colliders_.size();
    r.layer = c.gameObject().layer();
    r.trigger = c.isTrigger;
    r.shape = c.shape();
    c.record_ = &r;
    colliders_.push_back(std::move(owned));
    if (r.motor) {
        motorByObject_[&c.gameObject()] = &r;
        motors_.push_back(&r);
        // A new motor takes over colliders at and below its object that so far belonged to
        // something further up or to nothing, so they have to look for their owner again.
        MarkOwnersDirty(c.gameObject());
    }
    MarkDirty(r);
    TargetsChanged(r, false);
}

void PhysicsScene::RemoveCollider(Collider& c) {
    ColliderRecord* r = c.record_;
    if (!r) return;
    contacts_.Forget(c);
    Unlink(*r);
    if (r->motor) {
        motorByObject_.erase(&c.gameObject());
        for (auto& other : colliders_) {
            if (other->motorOwner == r && other.get() != r) {
                other->motorOwner = nullptr;
                // The owner is cleared here, so if the next sync finds none either, UpdateCollider
                // sees no change of owner. The stale mark is what still makes it add the object
                // again with the flags of static geometry.
                other->stale = true;
                TargetsChanged(*other, false);
                MarkDirty(*other);
            }
        }
    }
    DestroyRecord(*r);
}

// Takes the collider out of Bullet and out of its body; the record itself stays.
void PhysicsScene::Unlink(ColliderRecord& r) {
    if (r.inBullet) {
        // The bodies that rested on this geometry must wake or they would hang in the air. It has
        // to happen before the removal, because the search uses the object's broad phase box, and
        // before the owner is cleared below, because owned() decides whether it was static.
        if (!r.owned() && r.solid()) WakeBodiesNear(*r.object);
        bullet_->removeCollisionObject(r.object.get());
        r.inBullet = false;
    }
    if (r.body) {
        std::erase(r.body->owned, &r);
        // The compound keeps its child until rebuilt; contacts must not name a record that is gone.
        std::replace(r.body->children.begin(), r.body->children.end(), &r, static_cast<ColliderRecord*>(nullptr));
        r.body->compoundDirty = true;
        bodiesDirty_ = true;
        r.body = nullptr;
    }
    r.motorOwner = nullptr;
    r.childIndex = -1;
}

void PhysicsScene::DestroyRecord(ColliderRecord& r) {
    // A compound refers to its child shapes by raw pointer. The retired list keeps the shape alive
    // until the next sync has rebuilt the body's compound.
    if (r.data) retired_.push_back(r.data);
    if (r.object) std::erase(awake_, r.object.get());
    std::erase(dirty_, &r);
    if (r.targetsQueued) std::erase(targetsQueue_, &r);
    if (r.motor) std::erase(motors_, &r);
    r.collider->record_ = nullptr;
    size_t i = r.index;
    // The last record takes the freed slot, so removal needs no shifting, but its index must
    // follow: with five records, removing number 1 puts number 4 there. When the record is itself
    // the last, the swap changes nothing.
    std::swap(colliders_[i], colliders_.back());
    colliders_[i]->index = i;
    colliders_.pop_back();
}

void PhysicsScene::AddBody(Rigidbody& rb) {
    if (rb.record_ || rb.destroyed()) return;
    auto owned = std::make_unique<BodyRecord>();
    BodyRecord& b = *owned;
    b.rb = &rb;
    b.index = bodies_.size();
    b.layer = rb.gameObject().layer();
    b.placeholder = std::make_unique<btSphereShape>(0.01f);
    b.compound = std::make_unique<btCompoundShape>();
    b.compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    // Mass and inertia are provisional until ApplyBodyConfig sets them. There is no motion state,
    // which is why poses are pushed to and read from the body's world transform directly.
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, b.compound.get(), btVector3(1, 1, 1));
    b.body = std::make_unique<btRigidBody>(info);
    b.body->setUserIndex(kBodyObject);
    b.body->setUserPointer(&b);
    // Without this flag Bullet would give the body the world's gravity whenever it is added or the
    // world's gravity is set, overriding the choice that ApplyBodyConfig makes from useGravity.
    b.body->setFlags(b.body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.record_ = &b;
    bodyByObject_[&rb.gameObject()] = &b;
    bodies_.push_back(std::move(owned));
    bodiesDirty_ = true;
    MarkOwnersDirty(rb.gameObject());
}

void PhysicsScene::RemoveBody(Rigidbody& rb) {
    BodyRecord* b = rb.record_;
    if (!b) return;
    if (b->inBullet) bullet_->removeRigidBody(b->body.get());
    b->inBullet = false;
    // The record is about to be freed, so its colliders must let go of it now. As with a removed
    // motor, the stale mark forces a new insertion even when the next sync finds no other owner.
    for (ColliderRecord* r : b->owned) {
        r->body = nullptr;
        r->childIndex = -1;
        r->stale = true;
        MarkDirty(*r);
        TargetsChanged(*r, false);
    }
    for (auto& shape : b->childShapes) retired_.push_back(shape);
    bodyByObject_.erase(&rb.gameObject());
    std::erase(awake_, static_cast<btCollisionObject*>(b->body.get()));
    rb.record_ = nullptr;
    size_t i = b->index;
    std::swap(bodies_[i], bodies_.back());
    bodies_[i]->index = i;
    bodies_.pop_back();
}

void PhysicsScene::ComponentAdded(Component& c) {
    if (dynamic_cast<ITriggerHandler*>(&c) || dynamic_cast<ICollisionHandler*>(&c)) TargetsChangedOn(c.gameObject(), true);
}

void PhysicsScene::ComponentRemoved(Component& c) {
    // The casts are not exclusive: a component that is both a collider and a contact handler goes
    // through both paths. The collider leaves first, and then the target lists of the remaining
    // colliders are refreshed.
    if (auto* collider = dynamic_cast<Collider*>(&c)) RemoveCollider(*collider);
    if (auto* rb = dynamic_cast<Rigidbody*>(&c)) RemoveBody(*rb);
    if (dynamic_cast<ITriggerHandler*>(&c) || dynamic_cast<ICollisionHandler*>(&c)) {
        TargetsChangedOn(c.gameObject(), false);
    }
}

// ---------------------------------------------------------------- settings

void PhysicsScene::SetGravity(const Vector3& g) {
    gravity_ = g;
    bullet_->setGravity(ToBt(g));
    // Each body carries its own gravity, so it is configured again at its next update, which also
    // wakes a sleeping dynamic body to feel the change.
    for (auto& b : bodies_) b->configured = false;
}

void PhysicsScene::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    if (ignore) {
        // The matrix is kept symmetric, so either order of the layers gives the same answer:
        // ignoring 3 and 5 clears bit 5 of mask 3 and bit 3 of mask 5.
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    } else {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    }
    // Bullet keeps pairs it has already accepted, so every object has to be inserted again to be
    // filtered anew. The new epoch no longer matches the one stored in the records, and the marks
    // below make sure that even a sync without moved transforms visits them.
    ++layerEpoch_;
    for (auto& r : colliders_) MarkDirty(*r);
    bodiesDirty_ = true;
}

// ---------------------------------------------------------------- sync

btTransform PhysicsScene::ShapePose(const ColliderRecord& r) const { return Pose(r.world.rotation, r.world.center); }

btTransform PhysicsScene::BodyPose(const BodyRecord& b) const {
    const Transform& t = b.rb->transform();
    return Pose(t.rotation(), t.position());
}

// For colliders and kinematic bodies, which Bullet does not wake or put to sleep by itself. The
// flag records membership in awake_, so an object is listed once per step; Sleep empties the list
// and resets the flags.
void PhysicsScene::Wake(btCollisionObject& object, bool& flag) {
    object.forceActivationState(ACTIVE_TAG);
    if (!flag) {
        flag = true;
        awake_.push_back(&object);
    }
}

namespace {
// A moving body at rest this slowly for two seconds sleeps until something touches or moves it.
constexpr btScalar kSleepLinear = 0.1f;
constexpr btScalar kSleepAngular = 0.1f;
// How far beyond static geometry a sleeper still counts as resting on it.
constexpr btScalar kSupportMargin = 0.05f;

struct WakeSleepers : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        // Static and kinematic bodies are passed over, as are those already awake. Returning true
        // keeps the search going through the rest of the region.
        if (o->getUserIndex() == kBodyObject && !o->isStaticOrKinematicObject() && !o->isActive()) o->activate(true);
        return true;
    }
};
}  // namespace

void PhysicsScene::WakeBodiesNear(const btCollisionObject& object) {
    // An object that was never inserted has no box and so nothing resting on it. The box is the
    // one from the last placement, so callers that move an object call this before and after the
    // move.
    if (!object.getBroadphaseHandle()) return;
    btVector3 lo = object.getBroadphaseHandle()->m_aabbMin - btVector3(kSupportMargin, kSupportMargin, kSupportMargin);
    btVector3 hi = object.getBroadphaseHandle()->m_aabbMax + btVector3(kSupportMargin, kSupportMargin, kSupportMargin);
    WakeSleepers wake;
    broadphase_->aabbTest(lo, hi, wake);
}

void PhysicsScene::Sync(bool full) {
    unsigned long long latest = Transform::latestChangeStamp();
    // There are three amounts of work: a full sync reads every field of every collider; a changed
    // transform visits every collider but looks at fields only of the dirty ones; otherwise the
    // dirty list alone is handled. With nothing changed at all it returns here.
    if (!full && latest == syncedStamp_ && dirty_.empty() && !bodiesDirty_) return;

    // A destroyed component stays attached until the end of the frame; it leaves the world now.
    for (size_t i = 0; i < colliders_.size();) {
        Collider* c = colliders_[i]->collider;
        if (c->destroyed()) {
            // The index does not advance after a removal, because the last record has just moved
            // into this slot and still has to be checked.
            RemoveCollider(*c);
        } else {
            ++i;
        }
    }
    for (size_t i = 0; i < bodies_.size();) {
        Rigidbody* rb = bodies_[i]->rb;
        if (rb->destroyed()) {
            RemoveBody(*rb);
        } else {
            ++i;
        }
    }

    if (full || latest != syncedStamp_) {
        for (auto& r : colliders_) UpdateCollider(*r, full);
    } else {
        auto list = dirty_;
        for (ColliderRecord* r : list) UpdateCollider(*r, true);
    }
    for (ColliderRecord* r : dirty_) r->queued = false;
    dirty_.clear();

    // Bodies come after colliders because UpdateCollider settles owners and shapes and marks the
    // compounds that UpdateBody then rebuilds.
    for (auto& b : bodies_) UpdateBody(*b, full);
    bodiesDirty_ = false;
    // Inserting one by one leaves the broad phase's trees lopsided; rebuild them after a scene load.
    if (addedSinceOptimize_ > 256) {
        broadphase_->optimize();
        addedSinceOptimize_ = 0;
    }
    // By now each Bullet object and compound uses its current shape, so the replaced ones can be
    // freed.
    retired_.clear();
    syncedStamp_ = Transform::latestChangeStamp();
}

// Right after a full sync only the step's own moves (bodies' MovePosition, motors) have changed
// transforms: bring the colliders and bodies below them up to date, in the order a full sync
// would take them.
void PhysicsScene::SyncMoved() {
    if (moved_.empty()) return;
    std::vector<ColliderRecord*> records;
    std::vector<BodyRecord*> bodies;
    for (Transform* t : moved_) {
        for (Collider* c : t->gameObject().GetComponentsInChildren<Collider>(true)) {
            if (c->record_) records.push_back(c->record_);
        }
        for (Rigidbody* rb : t->gameObject().GetComponentsInChildren<Rigidbody>(true)) {
            if (rb->record_) bodies.push_back(rb->record_);
        }
    }
    // When a moved object lies below another moved one, its colliders are collected twice. Sorting
    // by index brings the duplicates together for unique and gives the order of a full sync.
    auto byIndex = [](const auto* x, const auto* y) { return x->index < y->index; };
    std::sort(records.begin(), records.end(), byIndex);
    records.erase(std::unique(records.begin(), records.end()), records.end());
    for (ColliderRecord* r : records) UpdateCollider(*r, false);
    if (bodiesDirty_) {
        for (auto& b : bodies_) UpdateBody(*b, false);
    } else {
        std::sort(bodies.begin(), bodies.end(), byIndex);
        bodies.erase(std::unique(bodies.begin(), bodies.end()), bodies.end());
        for (BodyRecord* b : bodies) UpdateBody(*b, false);
    }
    bodiesDirty_ = false;
    retired_.clear();
    syncedStamp_ = Transform::latestChangeStamp();
}

void PhysicsScene::ResolveOwner(ColliderRecord& r) {
    BodyRecord* body = nullptr;
    ColliderRecord* motor = nullptr;
    // The walk starts at the collider's own object and the nearest owner wins; on an object with
    // both, the body comes before the motor. With a motor on the parent and a body on the
    // grandparent, the collider belongs to the motor. Reaching the top without either makes it
    // static.
    for (const Transform* t = &r.collider->transform(); t; t = t->parent()) {
        const SceneObject* o = &t->gameObject();
        if (auto it = bodyByObject_.find(o); it != bodyByObject_.end()) {
            body = it->second;
            break;
        }
        if (auto it = motorByObject_.find(o); it != motorByObject_.end()) {
            motor = it->second;
            break;
        }
    }
    SetOwner(r, body, motor);
}

void PhysicsScene::SetOwner(ColliderRecord& r, BodyRecord* body, ColliderRecord* motor) {
    if (r.body == body && r.motorOwner == motor) return;
    if (r.body) {
        std::erase(r.body->owned, &r);
        r.body->compoundDirty = true;
    }
    r.body = body;
    r.motorOwner = motor;
    // The old index belongs to the previous owner's compound. RebuildCompound gives a new one, and
    // until then -1 keeps UpdateCollider from moving a child that is not this collider.
    r.childIndex = -1;
    if (body) {
        body->owned.push_back(&r);
        body->compoundDirty = true;
    }
    bodiesDirty_ = true;
    TargetsChanged(r, true);
}

void PhysicsScene::BuildShape(ColliderRecord& r) {
    auto data = std::make_shared<ShapeData>();
    const WorldShape& w = r.world;
    r.builtConvex = false;
    switch (w.kind) {
        case ColliderShape::Kind::Box: data->shape = MakeBox(w.halfExtents); break;
        case ColliderShape::Kind::Sphere:
            data->shape = std::make_unique<btSphereShape>(std::max(w.radius, 1e-4f));
            break;
        case ColliderShape::Kind::Capsule: {
            float radius = std::max(w.radius, 1e-4f);
            // Bullet's length runs between the centres of the two caps: radius 0.5 and half
            // segment 0.5 give length 1 and an overall height of 2.
            float length = w.halfSegment * 2.0f;
            int d = std::clamp(r.shape.direction, 0, 2);
            if (d == 0) {
                data->shape = std::make_unique<btCapsuleShapeX>(radius, length);
            } else if (d == 2) {
                data->shape = std::make_unique<btCapsuleShapeZ>(radius, length);
            } else {
                data->shape = std::make_unique<btCapsuleShape>(radius, length);
            }
            break;
        }
        case ColliderShape::Kind::Mesh: {
            const MeshGeometry* mesh = r.shape.mesh.get();
            size_t tris = mesh ? mesh->triangles.size() / 3 : 0;
            if (!mesh || tris == 0 || !mesh->IsValid()) {
                // A missing, empty or invalid mesh still gets a shape, one that touches nothing,
                // so the record has data like any other and is not rebuilt at every sync.
                data->shape = std::make_unique<btEmptyShape>();
                break;
            }
            const Vector3& s = w.scale;
            // Bullet's triangle mesh shape is meant for geometry that is not simulated, so a mesh
            // on a dynamic body is replaced by its convex hull. UpdateCollider repeats this
            // condition and the two must agree.
            bool hull = r.shape.convex || (r.body && !r.body->rb->isKinematic);
            if (hull) {
                auto convex = std::make_unique<btConvexHullShape>();
                // Passing false puts off the bounding box, which is then computed once for all
                // points instead of after each one.
                for (const Vector3& v : mesh->vertices) convex->addPoint(ToBt(Vector3::Scale(s, v)), false);
                convex->recalcLocalAabb();
                convex->setMargin(0.01f);
                data->shape = std::move(convex);
                r.builtConvex = true;
                break;
            }
            data->vertices.reserve(mesh->vertices.size() * 3);
            for (const Vector3& v : mesh->vertices) {
                Vector3 p = Vector3::Scale(s, v);
                data->vertices.insert(data->vertices.end(), {p.x, p.y, p.z});
            }
            // A mirroring scale turns the winding over; turn it back so fronts stay fronts.
            bool mirrored = s.x * s.y * s.z < 0;
            data->indices.reserve(tris * 3);
            for (size_t t = 0; t < tris; ++t) {
                int a = static_cast<int>(mesh->triangles[t * 3]);
                int b = static_cast<int>(mesh->triangles[t * 3 + 1]);
                int c = static_cast<int>(mesh->triangles[t * 3 + 2]);
                // A scale of (-1, 1, 1) has a negative product, so triangle 0, 1, 2 is stored as
                // 0, 2, 1. Two negative axes have a positive product: they amount to a rotation,
                // and the winding stays.
                if (mirrored) std::swap(b, c);
                data->indices.insert(data->indices.end(), {a, b, c});
            }
            // Bullet keeps these pointers instead of copying the data, so both vectors must not
            // grow from here on and must live as long as the shape, which is why they sit together
            // in ShapeData.
            data->triangles = std::make_unique<btTriangleIndexVertexArray>(
                static_cast<int>(tris), data->indices.data(), 3 * static_cast<int>(sizeof(int)),
                static_cast<int>(mesh->vertices.size()), data->vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
            data->shape = std::make_unique<btBvhTriangleMeshShape>(data->triangles.get(), true);
            break;
        }
    }
    r.data = std::move(data);
}

void PhysicsScene::Readd(ColliderRecord& r) {
    if (!r.object) {
        r.object = std::make_unique<btCollisionObject>();
        r.object->setUserIndex(kColliderObject);
        r.object->setUserPointer(&r);
    }
    if (r.inBullet) {
        WakeBodiesNear(*r.object);
        bullet_->removeCollisionObject(r.object.get());
    }
    r.object->setCollisionShape(r.data->shape.get());
    int flags = r.object->getCollisionFlags() & ~kStaticFlags;
    // Static solids end up with the static flag alone, a motor's own solid capsule with the
    // kinematic flag alone, and a body's colliders with kinematic and no response.
    flags |= r.owned() ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    // Only static geometry and a motor's own capsule meet dynamic bodies as such; colliders that
    // move with a body reach the solver through the body's compound shape.
    bool responds = !r.trigger && (!r.owned() || r.motorOwner == &r);
    if (!responds) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    r.object->setCollisionFlags(flags);
    btTransform pose = ShapePose(r);
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    r.layerEpoch = layerEpoch_;
    r.stale = false;
    // Group and mask are left wide open because the installed PairFilter decides about pairs
    // instead of Bullet's own bit test. The shape, user pointer and layer it needs are set before
    // this call.
    bullet_->addCollisionObject(r.object.get(), 1, -1);
    r.inBullet = true;
    ++addedSinceOptimize_;
    Wake(*r.object, r.awake);
    if (!r.owned()) WakeBodiesNear(*r.object);
}

void PhysicsScene::PlaceCollider(ColliderRecord& r) {
    const bool fixed = !r.owned() && r.solid();
    // Woken at the old place for bodies that lose their support and again below for those the
    // geometry has moved into. The box is refreshed in between, so the second search covers the
    // new place.
    if (fixed) WakeBodiesNear(*r.object);
    btTransform pose = ShapePose(r);
    r.object->setWorldTransform(pose);
    r.object->setInterpolationWorldTransform(pose);
    bullet_->updateSingleAabb(r.object.get());
    Wake(*r.object, r.awake);
    if (fixed) WakeBodiesNear(*r.object);
}

// Finds out what differs from the record and does the least that covers it: nothing, a new
// placement, a new insertion, or a new shape, which implies an insertion. Changes that concern the
// owning body are only marked here for UpdateBody.
void PhysicsScene::UpdateCollider(ColliderRecord& r, bool checkFields) {
    Collider& c = *r.collider;
    const Transform& t = c.gameObject().transform();
    unsigned long long stamp = t.changeStamp();
    // What nearly every collider of a still scene answers: nothing moved, nothing was edited.
    bool settled = !r.dirty && !r.stale && r.inBullet && r.data && r.layerEpoch == layerEpoch_ && stamp == r.stamp &&
                   r.shape.kind != ColliderShape::Kind::Mesh;
    if (settled && !checkFields) return;
    if (settled && c.isTrigger == r.trigger && c.gameObject().layer() == r.layer && c.shape() == r.shape) return;
    // A record without a shape counts as moved, so its first update resolves the owner and
    // computes the world shape before anything is built.
    bool moved = stamp != r.stamp || !r.data;
    bool rebuild = !r.data;
    bool readd = !r.inBullet || r.stale || r.layerEpoch != layerEpoch_;
    if (checkFields || r.dirty) {
        int layer = c.gameObject().layer();
        if (layer != r.layer) {
            r.layer = layer;
            readd = true;
        }
        if (c.isTrigger != r.trigger) {
            r.trigger = c.isTrigger;
            readd = true;
            if (r.body) {
                r.body->compoundDirty = true;
                bodiesDirty_ = true;
            }
        }
        ColliderShape shape = c.shape();
        if (!(shape == r.shape)) {
            r.shape = std::move(shape);
            rebuild = true;
        }
    }
    if (moved || r.dirty) {
        BodyRecord* oldBody = r.body;
        ColliderRecord* oldMotor = r.motorOwner;
        ResolveOwner(r);
        if (oldBody != r.body || oldMotor != r.motorOwner) readd = true;
    }
    if (moved || r.dirty || rebuild) {
        WorldShape w = WorldShape::Of(r.shape, t);
        if (!w.SameSize(r.world)) rebuild = true;
        r.world = w;
    }
    // Whether the body is kinematic can change without marking its colliders, so meshes are never
    // treated as settled above and are compared here each time. The empty shape has neither
    // triangles nor a hull; without that check, one on a dynamic body would be rebuilt at every
    // update.
    if (r.shape.kind == ColliderShape::Kind::Mesh && r.data) {
        bool hull = r.shape.convex || (r.body && !r.body->rb->isKinematic);
        bool hasTriangles = r.data->triangles || r.builtConvex;
        if (hasTriangles && hull != r.builtConvex) rebuild = true;
    }
    if (rebuild) {
        if (r.data) retired_.push_back(r.data);
        BuildShape(r);
        readd = true;
        if (r.body) {
            r.body->compoundDirty = true;
            bodiesDirty_ = true;
        }
    }
    if (readd) {
        // Readd also sets the pose, so a collider that both moved and changed needs no separate
        // placement.
        Readd(r);
    } else if (moved) {
        PlaceCollider(r);
    }
    // When the body carries the collider along, their relative pose stays the same: body from 0 to
    // 10, collider from 1 to 11, still 1 apart. The compound is touched only when the collider
    // moved within the body, and not when it is to be rebuilt anyway.
    if (moved && r.body && r.childIndex >= 0 && !r.body->compoundDirty) {
        btTransform rel = BodyPose(*r.body).inverse() * ShapePose(r);
        if (!NearlySame(rel, r.childTransform)) {
            r.childTransform = rel;
            r.body->compound->updateChildTransform(r.childIndex, rel, true);
            if (r.body->inBullet) bullet_->updateSingleAabb(r.body->body.get());
        }
    }
    r.stamp = stamp;
    r.dirty = false;
}

void PhysicsScene::RebuildCompound(BodyRecord& b) {
    auto compound = std::make_unique<btCompoundShape>();
    std::vector<ColliderRecord*> owned = b.owned;
    // Creation order makes the child order independent of the order in which colliders joined, so
    // the same scene gives the same compound.
    std::sort(owned.begin(), owned.end(), [](const ColliderRecord* x, const ColliderRecord* y) {
        return x->collider->creationIndex() < y->collider->creationIndex();
    });
    b.children.clear();
    std::vector<std::shared_ptr<ShapeData>> shapes;
    btTransform bodyInverse = BodyPose(b).inverse();
    for (ColliderRecord* r : owned) {
        r->childIndex = -1;
        if (!r->solid() || !r->data) continue;
        btTransform rel = bodyInverse * ShapePose(*r);
        // children[i] names the collider of compound child i, so both lists grow together;
        // triggers and colliders without a shape are left out of both and keep the index -1.
        r->childIndex = static_cast<int>(b.children.size());
        r->childTransform = rel;
        compound->addChildShape(rel, r->data->shape.get());
        b.children.push_back(r);
        shapes.push_back(r->data);
    }
    b.hasSolids = !b.children.empty();
    if (!b.hasSolids) compound->addChildShape(btTransform::getIdentity(), b.placeholder.get());
    // The body must point to the new compound before the assignment below frees the old one, and
    // childShapes is replaced last, when nothing uses the old children any more.
    b.body->setCollisionShape(compound.get());
    b.compound = std::move(compound);
    b.childShapes = std::move(shapes);
    b.compoundDirty = false;
}

void PhysicsScene::ApplyBodyConfig(BodyRecord& b) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    // Bullet takes a mass of zero to mean immovable, and ApplyVelocities divides by the mass, so
    // both use the same tiny minimum.
    float mass = std::max(rb.mass, 1e-7f);
    if (rb.isKinematic) {
        body.setMassProps(0.0f, btVector3(0, 0, 0));
    } else {
        btVector3 inertia(1, 1, 1);
        if (b.hasSolids) {
            // A compound estimates its inertia from its bounding box. For a single child sitting
            // exactly on the body, the child's own formula is used instead, so that a lone sphere
            // turns like a sphere.
            if (b.children.size() == 1 && NearlySame(b.children[0]->childTransform, btTransform::getIdentity())) {
                b.children[0]->data->shape->calculateLocalInertia(mass, inertia);
            } else {
                b.compound->calculateLocalInertia(mass, inertia);
            }
        }
        body.setMassProps(mass, inertia);
    }
    body.updateInertiaTensor();
    // Drag divides the velocity by (1 + drag x step) every step; Bullet's damping is the fraction
    // lost per second, so convert.
    auto damping = [this](float drag) {
        if (drag <= 0) return 0.0f;
        // With drag 1 and a step of 0.02, a step keeps 1 / 1.02, about 0.980, of the velocity.
        // Over the 50 steps of a second that leaves about 0.37, so the damping is about 0.63. The
        // result depends on the step length, which is why Step reconfigures the bodies when it
        // changes.
        float perStep = 1.0f / (1.0f + drag * step_);
        return std::clamp(1.0f - std::pow(perStep, 1.0f / step_), 0.0f, 1.0f);
    };
    body.setDamping(damping(rb.drag), damping(rb.angularDrag));
    int c = static_cast<int>(rb.constraints);
    auto free = [c](RigidbodyConstraints flag) { return (c & static_cast<int>(flag)) ? 0.0f : 1.0f; };
    body.setLinearFactor(btVector3(free(RigidbodyConstraints::FreezePositionX),
                                   free(RigidbodyConstraints::FreezePositionY),
                                   free(RigidbodyConstraints::FreezePositionZ)));
    body.setAngularFactor(btVector3(free(RigidbodyConstraints::FreezeRotationX),
                                    free(RigidbodyConstraints::FreezeRotationY),
                                    free(RigidbodyConstraints::FreezeRotationZ)));
    body.setGravity(rb.useGravity && !rb.isKinematic ? ToBt(gravity_) : btVector3(0, 0, 0));
    // The component's raw mass is remembered, not the raised one: with a mass of 0, comparing
    // against the minimum would find a change at every full sync and keep the body awake.
    b.mass = rb.mass;
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.useGravity = rb.useGravity;
    b.constraints = c;
    b.configured = true;
}

void PhysicsScene::ReaddBody(BodyRecord& b) {
    btRigidBody& body = *b.body;
    if (b.inBullet) bullet_->removeRigidBody(&body);
    const Rigidbody& rb = *b.rb;
    // The filter reads this flag while the body is being inserted, so it has to be current before
    // the call to addRigidBody.
    b.kinematic = rb.isKinematic;
    int flags = body.getCollisionFlags() & ~kStaticFlags;
    if (b.kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    btTransform pose = BodyPose(b);
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    b.layerEpoch = layerEpoch_;
    bullet_->addRigidBody(&body, 1, -1);
    b.inBullet = true;
    // Comes after the insertion because a zero mass makes Bullet flag the body as static, and a
    // body inserted that way is left out of the list of moving bodies that its step goes through.
    ApplyBodyConfig(b);
    if (b.kinematic) {
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        Wake(body, b.awake);
    } else {
        body.setSleepingThresholds(kSleepLinear, kSleepAngular);
        body.forceActivationState(ACTIVE_TAG);
        body.setDeactivationTime(0);
        // The component holds the velocity across the insertion, so a body that changes layer or
        // shape in flight keeps moving.
        body.setLinearVelocity(ToBt(rb.velocity_));
        body.setAngularVelocity(ToBt(rb.angularVelocity_));
    }
    b.stamp = rb.transform().changeStamp();
}

void PhysicsScene::UpdateBody(BodyRecord& b, bool full) {
    const Rigidbody& rb = *b.rb;
    bool readd = !b.inBullet || b.layerEpoch != layerEpoch_ || rb.isKinematic != b.kinematic;
    int layer = rb.gameObject().layer();
    if (layer != b.layer) {
        b.layer = layer;
        readd = true;
    }
    if (b.compoundDirty) {
        // The body leaves Bullet before its shape is replaced, so that no pair made for the old
        // compound survives. ReaddBody then finds inBullet false and inserts it with the new one.
        if (b.inBullet) {
            bullet_->removeRigidBody(b.body.get());
            b.inBullet = false;
        }
        RebuildCompound(b);
        readd = true;
    }
    if (readd) {
        ReaddBody(b);
        return;
    }
    if (full || !b.configured) {
        bool changed = !b.configured || rb.mass != b.mass || rb.drag != b.drag || rb.angularDrag != b.angularDrag ||
                       rb.useGravity != b.useGravity || static_cast<int>(rb.constraints) != b.constraints;
        if (changed) {
            ApplyBodyConfig(b);
            if (!b.kinematic) b.body->activate(true);
        }
    }
    unsigned long long stamp = rb.transform().changeStamp();
    // WriteBack stores the stamp of its own writes, so a difference means that something else
    // moved the transform.
    if (stamp != b.stamp) {
        btTransform pose = BodyPose(b);
        b.body->setWorldTransform(pose);
        // A kinematic body's MovePosition keeps the previous pose as the start of its travel, so
        // Bullet gives it the velocity that pushes dynamic bodies; everything else teleports.
        if (!(b.kinematic && b.smoothMove)) b.body->setInterpolationWorldTransform(pose);
        bullet_->updateSingleAabb(b.body.get());
        if (b.kinematic) {
            Wake(*b.body, b.awake);
        } else {
            b.body->activate(true);
        }
        b.stamp = stamp;
    }
    b.smoothMove = false;
}

// ---------------------------------------------------------------- the step

void PhysicsScene::ApplyMoves() {
    for (auto& b : bodies_) {
        if (!b->pending) continue;
        Rigidbody& rb = *b->rb;
        // The pending flag stays set, since ApplyVelocities still has to consume the forces; only
        // the requested pose is taken here. The transform goes into moved_ for SyncMoved to pass
        // on to Bullet.
        if (!rb.movePosition_ && !rb.moveRotation_) continue;
        Transform& t = rb.transform();
        if (rb.movePosition_) t.SetPosition(*rb.movePosition_);
        if (rb.moveRotation_) t.SetRotation(rb.moveRotation_->normalized());
        rb.movePosition_.reset();
        rb.moveRotation_.reset();
        b->smoothMove = b->kinematic;
        moved_.push_back(&t);
    }
}

void PhysicsScene::ApplyVelocities() {
    for (auto& b : bodies_) {
        bool pending = b->pending;
        b->pending = false;
        if (b->kinematic) {
            // Forces mean nothing to it; a still body without any is not even looked at.
            if (!pending) continue;
            Rigidbody& rb = *b->rb;
            rb.pendingLinearScaled_ = rb.pendingLinear_ = Vector3::zero;
            rb.pendingAngularScaled_ = rb.pendingAngular_ = Vector3::zero;
            continue;
        }
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        if (!body.isActive()) {
            // A sleeper stays asleep unless something was asked of it.
            if (!pending && IsZero(rb.velocity_) && IsZero(rb.angularVelocity_)) continue;
            body.activate(true);
        }
        float mass = std::max(rb.mass, 1e-7f);
        Vector3 linearFactor = FromBt(body.getLinearFactor());
        Vector3 angularFactor = FromBt(body.getAngularFactor());
        // One pending sum is divided by the mass and the other is a plain change of velocity:
        // velocity 1, scaled 4 at mass 2 and unscaled 3 give 1 + 2 + 3 = 6.
        Vector3 v = rb.velocity_ + rb.pendingLinearScaled_ / mass + rb.pendingLinear_;
        // The world inertia depends on the rotation, which a sync may have changed since it was
        // last computed, and the next line turns the pending torque into spin with it.
        body.updateInertiaTensor();
        Vector3 dw = FromBt(body.getInvInertiaTensorWorld() * ToBt(rb.pendingAngularScaled_)) + rb.pendingAngular_;
        Vector3 w = rb.angularVelocity_ + dw;
        // A factor of 0 on a frozen axis removes the whole velocity there, including what the body
        // already had, not just the new part.
        v = Vector3::Scale(v, linearFactor);
        w = Vector3::ClampMagnitude(Vector3::Scale(w, angularFactor), rb.maxAngularVelocity);
        rb.velocity_ = v;
        rb.angularVelocity_ = w;
        rb.pendingLinearScaled_ = rb.pendingLinear_ = Vector3::zero;
        rb.pendingAngularScaled_ = rb.pendingAngular_ = Vector3::zero;
        body.setLinearVelocity(ToBt(v));
        body.setAngularVelocity(ToBt(w));
    }
}

void PhysicsScene::WriteBack() {
    for (auto& b : bodies_) {
        if (!b->inBullet) continue;
        Rigidbody& rb = *b->rb;
        btRigidBody& body = *b->body;
        if (b->kinematic) {
            // Only an awake kinematic body was moved in this step and has a velocity that Bullet
            // derived from its travel. Any other is at rest, and an old value is cleared.
            if (b->awake) {
                rb.velocity_ = FromBt(body.getLinearVelocity());
                rb.angularVelocity_ = FromBt(body.getAngularVelocity());
            } else if (!IsZero(rb.velocity_) || !IsZero(rb.angularVelocity_)) {
                rb.velocity_ = rb.angularVelocity_ = Vector3::zero;
            }
            continue;
        }
        if (!body.isActive()) {
            // Asleep: Bullet left its pose alone, and its velocity is none.
            rb.velocity_ = rb.angularVelocity_ = Vector3::zero;
            continue;
        }
        const btTransform& pose = body.getWorldTransform();
        Transform& t = rb.transform();
        t.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        // Taking over the new stamp keeps the next UpdateBody from mistaking Bullet's own result
        // for an edit, which would teleport the body and wake it at every step.
        b->stamp = t.changeStamp();
        rb.velocity_ = FromBt(body.getLinearVelocity());
        Vector3 w = FromBt(body.getAngularVelocity());
        if (w.magnitude() > rb.maxAngularVelocity) {
            w = Vector3::ClampMagnitude(w, rb.maxAngularVelocity);
            // The limited spin goes back to Bullet as well, so that the body and the component
            // agree.
            body.setAngularVelocity(ToBt(w));
        }
        rb.angularVelocity_ = w;
    }
}

// Whatever did not move in this step sleeps: Bullet then neither refreshes its box nor tests
// it against other sleepers, and their last contacts stand.
void PhysicsScene::Sleep() {
    // Runs last in the step because WriteBack still needs the awake flags that are reset here.
    for (btCollisionObject* o : awake_) {
        if (o->getUserIndex() == kColliderObject) {
            static_cast<ColliderRecord*>(o->getUserPointer())->awake = false;
        } else {
            auto* b = static_cast<BodyRecord*>(o->getUserPointer());
            b->awake = false;
            // A body that became dynamic after it was listed as kinematic may still be here; its
            // sleep is left to Bullet.
            if (!b->kinematic) continue;
            // A kinematic body that has stopped must not keep pushing dynamic ones with the
            // velocity of its last move.
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
        }
        o->forceActivationState(ISLAND_SLEEPING);
    }
    awake_.clear();
}

bool PhysicsScene::HasDynamicBody() const {
    for (const auto& b : bodies_) {
        // A sleeping dynamic body counts too, since a contact may wake it.
        if (b->inBullet && !b->kinematic) return true;
    }
    return false;
}

// A world of static and kinematic things only: Bullet's step would integrate nothing and solve
// nothing, so do just its collision detection, and give the kinematic bodies that moved their
// velocity as its step does.
void PhysicsScene::DetectWithoutIntegrating(float dt) {
    for (btCollisionObject* o : awake_) {
        if (o->getUserIndex() != kBodyObject) continue;
        auto* b = static_cast<BodyRecord*>(o->getUserPointer());
        // Bullet derives the velocity from the previous and the current pose: a move of 0.1 in a
        // step of 0.02 gives 5 units per second. A teleported body has both poses equal and gets
        // none.
        if (b->kinematic && b->inBullet) b->body->saveKinematicState(dt);
    }
    btDispatcherInfo& info = bullet_->getDispatchInfo();
    // Bullet's own step normally fills these in before detection; without it they have to be set
    // here.
    info.m_timeStep = dt;
    info.m_stepCount = 0;
    bullet_->performDiscreteCollisionDetection();
}

void PhysicsScene::Step(float dt) {
    // A step of no length does nothing, and pending moves and forces wait for the next one.
    if (dt <= 0) return;
    if (dt != step_) {
        step_ = dt;
        for (auto& b : bodies_) b->configured = false;
    }
    // The full sync comes first so that moves start from current shapes and owners. The moves then
    // change transforms again, and SyncMoved must bring those into Bullet before velocities are
    // applied and contacts are looked for.
    Sync(true);
    moved_.clear();
    ApplyMoves();
    MoveMotors(dt);
    SyncMoved();
    ApplyVelocities();
    Detect(dt);
    WriteBack();
    GatherContacts();
    Sleep();
}

}  // namespace platform::detail

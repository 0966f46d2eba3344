// Contact gathering after a step and delivery to the components of both sides.
#include "platform/core/World.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ContactHandlers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
#include "platform/physics/detail/ContactHooks.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform::detail {

namespace {

// The collider behind one side of a manifold point: a collider's own object, or the compound
// child of a body that the point names.
ColliderRecord* ColliderOf(const btCollisionObject* object, int childIndex) {
    if (object->getUserIndex() == kColliderObject) return static_cast<ColliderRecord*>(object->getUserPointer());
    auto* b = static_cast<BodyRecord*>(object->getUserPointer());
    if (b->children.empty()) return nullptr;
    if (childIndex < 0 || childIndex >= static_cast<int>(b->children.size())) childIndex = 0;
    return b->children[static_cast<size_t>(childIndex)];
}

// The scene whose step Bullet is running, for its pair test.
thread_local PhysicsScene* g_stepping = nullptr;

}  // namespace

Vector3 PhysicsScene::VelocityAt(const ColliderRecord& r, const Vector3& point) const {
    if (r.body) {
        const Rigidbody& rb = *r.body->rb;
        Vector3 arm = point - rb.transform().position();
        return rb.velocity_ + Vector3::Cross(rb.angularVelocity_, arm);
    }
    if (r.motorOwner) return r.motorOwner->motor->velocity();
    return Vector3::zero;
}


// Bullet's test of one broad-phase pair, called for every pair it tests again in a step (one side
// awake). A persistent manifold keeps old points while they stay along their normal, which suits
// the solver but not an overlap test: a collider that entered a volume from one side would keep
// its entry points while it leaves through the other. A trigger pair therefore starts its test
// from an empty manifold; pairs of two sleepers are not tested and keep their last answer.
void PhysicsScene::TestPair(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* o0 = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm && (o0->isActive() || o1->isActive()) && o0->getUserIndex() == kColliderObject &&
        o1->getUserIndex() == kColliderObject) {
        auto* a = static_cast<const ColliderRecord*>(o0->getUserPointer());
        auto* b = static_cast<const ColliderRecord*>(o1->getUserPointer());
        if (a->trigger || b->trigger) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    if (pair.m_algorithm && (o0->isActive() || o1->isActive()) && g_stepping) g_stepping->testedPairs_.push_back(&pair);
}

void PhysicsScene::Detect(float dt) {
    testedPairs_.clear();
    g_stepping = this;
    if (HasDynamicBody()) {
        bullet_->stepSimulation(dt, 0, dt);
    } else {
        DetectWithoutIntegrating(dt);
    }
    g_stepping = nullptr;
}

void PhysicsScene::GatherContacts() {
    RefreshQueuedTargets();
    contacts_.BeginStep();
    // The colliders Bullet tested in this step; a pair of two others kept its last answer.
    tested_.clear();
    for (btCollisionObject* o : awake_) {
        if (o->getUserIndex() == kColliderObject) {
            tested_.push_back(static_cast<ColliderRecord*>(o->getUserPointer())->collider->creationIndex());
        }
    }
    // A body's touches are tested while it is awake; a sleeper's stand as they were.
    for (const auto& b : bodies_) {
        if (!b->inBullet || !b->body->isActive()) continue;
        for (const ColliderRecord* r : b->children) {
            if (r) tested_.push_back(r->collider->creationIndex());
        }
    }
    // Only the pairs Bullet tested in this step can have changed; the broad phase keeps its pairs,
    // and the manifolds they hold, until its next update.
    btManifoldArray manifolds;
    for (btBroadphasePair* pair : testedPairs_) {
        if (!pair->m_algorithm) continue;
        manifolds.resize(0);
        pair->m_algorithm->getAllContactManifolds(manifolds);
        for (int k = 0; k < manifolds.size(); ++k) GatherManifold(*manifolds[k]);
    }
    contacts_.EndStep(tested_, listens_, events_);
}

void PhysicsScene::GatherManifold(const btPersistentManifold& manifold) {
    const btPersistentManifold* m = &manifold;
    {
        int points = m->getNumContacts();
        if (points == 0) return;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() == kColliderObject && o1->getUserIndex() == kColliderObject) {
            auto* a = static_cast<ColliderRecord*>(o0->getUserPointer());
            auto* b = static_cast<ColliderRecord*>(o1->getUserPointer());
            if (!a->trigger && !b->trigger) return;
            // Points are kept a little beyond touching; a trigger overlaps only on real penetration.
            bool overlap = false;
            for (int j = 0; j < points && !overlap; ++j) overlap = m->getContactPoint(j).getDistance() <= 0.0f;
            if (overlap) contacts_.ObserveTrigger(*a->collider, *b->collider);
            return;
        }
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderRecord* a = ColliderOf(o0, pt.m_index0);
            ColliderRecord* b = ColliderOf(o1, pt.m_index1);
            if (!a || !b || a->trigger || b->trigger) continue;
            Vector3 point = FromBt(pt.getPositionWorldOnB());
            contacts_.ObserveContact(*a->collider, *b->collider, point, FromBt(pt.m_normalWorldOnB), pt.getDistance(),
                                     VelocityAt(*a, point), VelocityAt(*b, point), pt.getAppliedImpulse());
        }
    }
}

// ---------------------------------------------------------------- contact targets

void PhysicsScene::TargetsChanged(ColliderRecord& r, bool mayGrow) {
    r.targetsStale = true;
    if (!r.targetsQueued) {
        r.targetsQueued = true;
        targetsQueue_.push_back(&r);
    }
    if (delivering_ && mayGrow) targetsGrew_ = true;
}

// Every record whose targets include the components of `object`.
void PhysicsScene::TargetsChangedOn(SceneObject& object, bool mayGrow) {
    for (Collider* c : object.GetComponents<Collider>()) {
        if (c->record_) TargetsChanged(*c->record_, mayGrow);
    }
    if (auto it = bodyByObject_.find(&object); it != bodyByObject_.end()) {
        for (ColliderRecord* r : it->second->owned) TargetsChanged(*r, mayGrow);
    }
    if (auto it = motorByObject_.find(&object); it != motorByObject_.end()) {
        for (auto& r : colliders_) {
            if (r->motorOwner == it->second) TargetsChanged(*r, mayGrow);
        }
    }
}

void PhysicsScene::RefreshTargets(ColliderRecord& r) {
    r.targets.clear();
    SceneObject* objects[2] = {&r.collider->gameObject(), nullptr};
    SceneObject* owner = nullptr;
    if (r.body) owner = &r.body->rb->gameObject();
    if (r.motorOwner) owner = &r.motorOwner->collider->gameObject();
    if (owner && owner != objects[0]) objects[1] = owner;
    bool triggerStay = false;
    bool collisionStay = false;
    for (SceneObject* object : objects) {
        if (!object) continue;
        for (Component* c : object->components()) {
            auto* trigger = dynamic_cast<ITriggerHandler*>(c);
            auto* collision = dynamic_cast<ICollisionHandler*>(c);
            if (!trigger && !collision) continue;
            const std::uint8_t& unhandled = ContactHooks::Unhandled(typeid(*c));
            r.targets.push_back(ContactTarget{c, object, trigger, collision, &unhandled});
            triggerStay |= trigger && !(unhandled & ContactHooks::kTriggerStay);
            collisionStay |= collision && !(unhandled & ContactHooks::kCollisionStay);
        }
    }
    r.targetsStale = false;
    if (triggerStay == r.hearsTriggerStay && collisionStay == r.hearsCollisionStay) return;
    r.hearsTriggerStay = triggerStay;
    r.hearsCollisionStay = collisionStay;
    contacts_.Relisten(r.collider->creationIndex(), listens_);
}

void PhysicsScene::RefreshQueuedTargets() {
    if (targetsQueue_.empty()) return;
    std::vector<ColliderRecord*> queue;
    queue.swap(targetsQueue_);
    for (ColliderRecord* r : queue) {
        r->targetsQueued = false;
        if (r->targetsStale) RefreshTargets(*r);
    }
}

bool PhysicsScene::PairListens(const ContactKey& key, Collider& a, Collider& b) const {
    for (const Collider* c : {&a, &b}) {
        const ColliderRecord* r = c->record_;
        if (!r || r->targetsStale || (key.trigger ? r->hearsTriggerStay : r->hearsCollisionStay)) return true;
    }
    return false;
}

// ---------------------------------------------------------------- delivery

void PhysicsScene::DeliverContacts() {
    if (events_.empty()) return;
    std::vector<ContactEvent> events;
    events.swap(events_);
    unsigned long long forgets = contacts_.forgets();
    delivering_ = true;
    targetsGrew_ = false;
    bool complete = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const ContactEvent& e = events[i];
        auto valid = [&] {
            return e.a && e.b && e.a->inPhysicsWorld() && e.b->inPhysicsWorld() &&
                   (e.IsExit() || contacts_.Current(e.key, forgets));
        };
        if (valid() && Deliver(e, true, forgets) && valid()) Deliver(e, false, forgets);
        // A callback gave a collider new targets: the stays left out for want of listeners are due now.
        if (targetsGrew_ && !complete) {
            complete = true;
            contacts_.CompleteStays(events, i);
        }
    }
    delivering_ = false;
}

// Calls the hook on every component of the collider's object that handles the event's kind and,
// when the collider sits below its body or motor, on those of that object too. Disabled components
// are called as well (a component may enable itself in answer); inactive objects are not. Stops as
// soon as the pair has ended, and then answers false.
bool PhysicsScene::Deliver(const ContactEvent& e, bool toA, unsigned long long forgets) {
    using T = ContactEvent::Type;
    bool exit = e.IsExit();
    Collider* self = toA ? e.a.get() : e.b.get();
    Collider* other = toA ? e.b.get() : e.a.get();
    const Collision& collision = toA ? e.forA : e.forB;
    auto valid = [&] {
        return e.a && e.b && e.a->inPhysicsWorld() && e.b->inPhysicsWorld() &&
               (exit || contacts_.Current(e.key, forgets));
    };
    ColliderRecord* r = self->record_;
    if (r->targetsStale) RefreshTargets(*r);
    std::uint8_t hook = 0;
    switch (e.type) {
        case T::TriggerEnter: hook = ContactHooks::kTriggerEnter; break;
        case T::TriggerStay: hook = ContactHooks::kTriggerStay; break;
        case T::TriggerExit: hook = ContactHooks::kTriggerExit; break;
        case T::CollisionEnter: hook = ContactHooks::kCollisionEnter; break;
        case T::CollisionStay: hook = ContactHooks::kCollisionStay; break;
        case T::CollisionExit: hook = ContactHooks::kCollisionExit; break;
    }
    bool triggerEvent = hook & (ContactHooks::kTriggerEnter | ContactHooks::kTriggerStay | ContactHooks::kTriggerExit);
    bool heard = false;
    SceneObject* object = nullptr;
    bool skipObject = false;
    // The list is rebuilt only at the start of a delivery, never while it is walked; a collider
    // that leaves the world in a callback ends the walk before its record is touched again.
    const std::vector<ContactTarget>& targets = r->targets;
    for (size_t i = 0; i < targets.size(); ++i) {
        const ContactTarget& t = targets[i];
        if (t.object != object) {
            object = t.object;
            skipObject = object->destroyed() || !object->activeInHierarchy();
        }
        if (skipObject || (triggerEvent ? !t.trigger : !t.collision) || (*t.unhandled & hook)) continue;
        heard = true;
        Component* c = t.component;
        if (!c->awoken() || c->destroyed()) continue;
        switch (e.type) {
            case T::TriggerEnter: world_.Guard("OnTriggerEnter", c, [&] { t.trigger->OnTriggerEnter(*other); }); break;
            case T::TriggerStay: world_.Guard("OnTriggerStay", c, [&] { t.trigger->OnTriggerStay(*other); }); break;
            case T::TriggerExit: world_.Guard("OnTriggerExit", c, [&] { t.trigger->OnTriggerExit(*other); }); break;
            case T::CollisionEnter:
                world_.Guard("OnCollisionEnter", c, [&] { t.collision->OnCollisionEnter(collision); });
                break;
            case T::CollisionStay:
                world_.Guard("OnCollisionStay", c, [&] { t.collision->OnCollisionStay(collision); });
                break;
            case T::CollisionExit:
                world_.Guard("OnCollisionExit", c, [&] { t.collision->OnCollisionExit(collision); });
                break;
        }
        if (!valid()) return false;
    }
    // A class found to leave its stay hook empty: the pair may stop listening.
    bool stay = e.type == T::TriggerStay || e.type == T::CollisionStay;
    if (stay && !heard && (triggerEvent ? r->hearsTriggerStay : r->hearsCollisionStay)) TargetsChanged(*r, false);
    return true;
}

}  // namespace platform::detail

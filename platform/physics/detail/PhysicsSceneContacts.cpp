// Contact gathering after a step and delivery to the components of both sides.
#include "platform/core/World.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/ContactHandlers.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/BulletMath.h"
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

// A persistent manifold keeps old points while they stay along their normal, which suits the
// solver but not an overlap test: a collider that entered a volume from one side would keep its
// entry points while it leaves through the other. Trigger pairs that Bullet will test again in
// this step therefore start from an empty manifold; pairs of two sleepers keep their last answer.
void PhysicsScene::ClearTriggerManifolds() {
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() != kColliderObject || o1->getUserIndex() != kColliderObject) continue;
        auto* a = static_cast<const ColliderRecord*>(o0->getUserPointer());
        auto* b = static_cast<const ColliderRecord*>(o1->getUserPointer());
        if ((a->trigger || b->trigger) && (o0->isActive() || o1->isActive())) m->clearManifold();
    }
}

void PhysicsScene::GatherContacts() {
    contacts_.BeginStep();
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        int points = m->getNumContacts();
        if (points == 0) continue;
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        if (o0->getUserIndex() == kColliderObject && o1->getUserIndex() == kColliderObject) {
            auto* a = static_cast<ColliderRecord*>(o0->getUserPointer());
            auto* b = static_cast<ColliderRecord*>(o1->getUserPointer());
            if (!a->trigger && !b->trigger) continue;
            // Points are kept a little beyond touching; a trigger overlaps only on real penetration.
            bool overlap = false;
            for (int j = 0; j < points && !overlap; ++j) overlap = m->getContactPoint(j).getDistance() <= 0.0f;
            if (overlap) contacts_.ObserveTrigger(*a->collider, *b->collider);
            continue;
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
    contacts_.EndStep(events_);
}

void PhysicsScene::DeliverContacts() {
    if (events_.empty()) return;
    std::vector<ContactEvent> events;
    events.swap(events_);
    using T = ContactEvent::Type;
    unsigned long long forgets = contacts_.forgets();
    for (const ContactEvent& e : events) {
        bool exit = e.type == T::TriggerExit || e.type == T::CollisionExit;
        auto valid = [&] {
            return e.a && e.b && e.a->inPhysicsWorld() && e.b->inPhysicsWorld() &&
                   (exit || contacts_.Current(e.key, forgets));
        };
        if (!valid()) continue;
        Deliver(e, true, forgets);
        if (!valid()) continue;
        Deliver(e, false, forgets);
    }
}

// Calls the hook on every component of the collider's object that handles the event's kind and,
// when the collider sits below its body or motor, on those of that object too. Disabled components
// are called as well (a component may enable itself in answer); inactive objects are not. Stops as
// soon as the pair has ended.
void PhysicsScene::Deliver(const ContactEvent& e, bool toA, unsigned long long forgets) {
    using T = ContactEvent::Type;
    bool exit = e.type == T::TriggerExit || e.type == T::CollisionExit;
    bool triggerEvent = e.type == T::TriggerEnter || e.type == T::TriggerStay || e.type == T::TriggerExit;
    Collider* self = toA ? e.a.get() : e.b.get();
    Collider* other = toA ? e.b.get() : e.a.get();
    const Collision& collision = toA ? e.forA : e.forB;
    auto valid = [&] {
        return e.a && e.b && e.a->inPhysicsWorld() && e.b->inPhysicsWorld() &&
               (exit || contacts_.Current(e.key, forgets));
    };

    SceneObject* targets[2] = {&self->gameObject(), nullptr};
    if (const ColliderRecord* r = self->record_) {
        SceneObject* owner = nullptr;
        if (r->body) owner = &r->body->rb->gameObject();
        if (r->motorOwner) owner = &r->motorOwner->collider->gameObject();
        if (owner && owner != targets[0]) targets[1] = owner;
    }
    for (SceneObject* target : targets) {
        if (!target || target->destroyed() || !target->activeInHierarchy()) continue;
        for (Component* c : target->components()) {
            if (!c->awoken() || c->destroyed()) continue;
            auto* trigger = triggerEvent ? dynamic_cast<ITriggerHandler*>(c) : nullptr;
            auto* touch = triggerEvent ? nullptr : dynamic_cast<ICollisionHandler*>(c);
            switch (e.type) {
                case T::TriggerEnter:
                    if (trigger) world_.Guard("OnTriggerEnter", c, [&] { trigger->OnTriggerEnter(*other); });
                    break;
                case T::TriggerStay:
                    if (trigger) world_.Guard("OnTriggerStay", c, [&] { trigger->OnTriggerStay(*other); });
                    break;
                case T::TriggerExit:
                    if (trigger) world_.Guard("OnTriggerExit", c, [&] { trigger->OnTriggerExit(*other); });
                    break;
                case T::CollisionEnter:
                    if (touch) world_.Guard("OnCollisionEnter", c, [&] { touch->OnCollisionEnter(collision); });
                    break;
                case T::CollisionStay:
                    if (touch) world_.Guard("OnCollisionStay", c, [&] { touch->OnCollisionStay(collision); });
                    break;
                case T::CollisionExit:
                    if (touch) world_.Guard("OnCollisionExit", c, [&] { touch->OnCollisionExit(collision); });
                    break;
            }
            if (!valid()) return;
        }
    }
}

}  // namespace platform::detail

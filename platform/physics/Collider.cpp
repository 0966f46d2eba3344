#include "platform/physics/Collider.h"

#include "platform/core/World.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/detail/PhysicsScene.h"

namespace platform {

// The physics world drops its records through ComponentRemoved before a collider is freed.
Collider::~Collider() = default;

WorldShape Collider::worldShape() const { return WorldShape::Of(shape(), transform()); }

Bounds Collider::bounds() const {
    if (!record_) return Bounds();
    return worldShape().bounds();
}

Rigidbody* Collider::attachedRigidbody() const {
    // Asked of the hierarchy, not of the last sync, so a body added a moment ago already counts.
    for (const Transform* t = &transform(); t; t = t->parent()) {
        const SceneObject& o = t->gameObject();
        // Nearly every object has at most one body; look further only when the first one is off.
        if (Rigidbody* first = o.GetComponent<Rigidbody>()) {
            if (first->isActiveAndEnabled()) return first;
            for (Rigidbody* rb : o.GetComponents<Rigidbody>()) {
                if (rb->isActiveAndEnabled()) return rb;
            }
        }
        if (o.GetComponent<CharacterMotor>()) return nullptr;
    }
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!record_) return false;
    return world().GetSystem<PhysicsWorld>().scene().RaycastOne(*this, ray.origin(), ray.direction(), maxDistance, hit);
}

void Collider::OnEnable() { world().GetSystem<PhysicsWorld>().scene().AddCollider(*this); }

void Collider::OnDisable() {
    if (record_) world().GetSystem<PhysicsWorld>().scene().RemoveCollider(*this);
}

}  // namespace platform

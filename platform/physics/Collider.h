#pragma once
#include "platform/core/Component.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/WorldShape.h"

namespace platform {

class Rigidbody;
namespace detail {
struct ColliderRecord;
class PhysicsScene;
}  // namespace detail

// Base of every collider. A collider takes part in the physics world while it is enabled and
// its object is active in the hierarchy. Without a Rigidbody (or CharacterMotor) on its object
// or a parent it is static; otherwise it moves with that body. Field edits take effect at the
// next physics step (and at the next query once any transform has changed).
class Collider : public Component {
public:
    bool isTrigger = false;  // a trigger volume: reports overlaps, stops nothing

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("isTrigger", &Collider::isTrigger);
    }

    ~Collider() override;

    // The geometry in the object's space.
    virtual ColliderShape shape() const = 0;
    WorldShape worldShape() const;
    // World-space box around the collider; empty (zero size, at the origin) while the collider
    // is not in the physics world.
    Bounds bounds() const;
    Vector3 ClosestPointOnBounds(const Vector3& point) const { return bounds().ClosestPoint(point); }
    // The body this collider moves with: the nearest Rigidbody on its object or a parent.
    Rigidbody* attachedRigidbody() const;
    // A ray against this collider alone (triggers included).
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // In the physics world now (enabled, active, not destroyed).
    bool inPhysicsWorld() const { return record_ != nullptr; }

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class detail::PhysicsScene;
    detail::ColliderRecord* record_ = nullptr;
};

}  // namespace platform

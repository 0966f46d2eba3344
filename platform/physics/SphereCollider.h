#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        Collider::Declare(d);
        d.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
    }

    ColliderShape shape() const override;
};

}  // namespace platform

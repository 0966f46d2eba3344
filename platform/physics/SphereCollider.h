#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    // The fields a scene file sets; content reads them (see platform/content/Declaration.h).
    template <class D>
    static void Declare(D& d) {
        Collider::Declare(d);
        d.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
    }

    ColliderShape shape() const override;
};

}  // namespace platform

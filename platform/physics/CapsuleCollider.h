#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2.0f;  // tips included
    int direction = 1;    // axis in the object's space: 0 x, 1 y, 2 z

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        Collider::Declare(d);
        d.Field("center", &CapsuleCollider::center)
            .Field("radius", &CapsuleCollider::radius)
            .Field("height", &CapsuleCollider::height)
            .Field("direction", &CapsuleCollider::direction);
    }

    ColliderShape shape() const override;
};

}  // namespace platform

#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vector3 center;               // in the object's space
    Vector3 size = Vector3::one;  // in the object's space

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        Collider::Declare(d);
        d.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    }

    ColliderShape shape() const override;
};

}  // namespace platform

#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vector3 center;               // in the object's space
    Vector3 size = Vector3::one;  // in the object's space

    // The fields a scene file sets; content reads them (see platform/content/Declaration.h).
    template <class D>
    static void Declare(D& d) {
        Collider::Declare(d);
        d.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
    }

    ColliderShape shape() const override;
};

}  // namespace platform

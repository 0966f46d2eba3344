#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    Vector3 center;               // in the object's space
    Vector3 size = Vector3::one;  // in the object's space

    ColliderShape shape() const override;
};

}  // namespace platform

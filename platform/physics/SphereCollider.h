#pragma once
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape shape() const override;
};

}  // namespace platform

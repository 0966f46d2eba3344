#pragma once
#include <vector>

#include "platform/animation/Rig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector3.h"

namespace platform {

// A constraint that turns `constrainedObject` so that its aim axis points at the weighted
// sources. Settings only; a renderer's pose solver applies them.
class MultiAimConstraint : public Component {
public:
    enum class Axis { X, XNegative, Y, YNegative, Z, ZNegative };

    struct Source {
        Ref<SceneObject> object;
        float weight = 1.0f;
    };

    struct Data {
        Ref<SceneObject> constrainedObject;  // may be missing
        std::vector<Source> sourceObjects;
        Axis aimAxis = Axis::Z;
        Axis upAxis = Axis::Y;
        Vector3 offset;                      // degrees added after aiming
        float minLimit = -180.0f;            // degrees
        float maxLimit = 180.0f;
        bool maintainOffset = false;
    };

    float weight = 1.0f;
    Data data;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("weight", &MultiAimConstraint::weight);
    }

    float effectiveWeight() const { return Rig::EffectiveWeight(gameObject(), weight); }
};

}  // namespace platform

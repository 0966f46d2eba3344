#pragma once
#include "platform/animation/Rig.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

// A constraint that makes `constrainedObject` trail `sourceObject` with damping. Settings only;
// a renderer's pose solver applies them.
class DampedTransform : public Component {
public:
    struct Data {
        Ref<SceneObject> constrainedObject;  // may be missing
        Ref<SceneObject> sourceObject;       // may be missing
        float dampPosition = 0.5f;           // 0 follows at once, 1 does not follow
        float dampRotation = 0.5f;
        bool maintainAim = true;
    };

    float weight = 1.0f;
    Data data;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("weight", &DampedTransform::weight);
    }

    float effectiveWeight() const { return Rig::EffectiveWeight(gameObject(), weight); }
};

}  // namespace platform

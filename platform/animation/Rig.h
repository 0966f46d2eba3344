#pragma once
#include "platform/core/Component.h"

namespace platform {

// A group of rig constraints (on this object and below it) faded in and out together. Headless
// the weights are values that a renderer's pose solver reads.
class Rig : public Component {
public:
    float weight = 1.0f;  // 0..1; values outside are clamped where they are used

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("weight", &Rig::weight);
    }

    // The weight a constraint on `object` works with: its own weight times that of the nearest
    // rig on or above the object (1 without one), clamped to 0..1.
    static float EffectiveWeight(const SceneObject& object, float constraintWeight);
};

}  // namespace platform

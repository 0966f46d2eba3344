/*
 * Scales a constraint by its nearest rig, clamping both factors first: weights 2 and 0.5 give 0.5,
 * not 1.
 */
#include "platform/animation/Rig.h"

#include <algorithm>

namespace platform {

float Rig::EffectiveWeight(const SceneObject& object, float constraintWeight) {
    const Rig* rig = object.GetComponentInParent<Rig>(true);
    float rigWeight = rig ? std::clamp(rig->weight, 0.0f, 1.0f) : 1.0f;
    return rigWeight * std::clamp(constraintWeight, 0.0f, 1.0f);
}

}  // namespace platform

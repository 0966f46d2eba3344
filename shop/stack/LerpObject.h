#pragma once
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vector3.h"

namespace platform {
template <class T>
class Declaration;
}  // namespace platform

// The short arc flight that moves an item to a cell, shelf or machine. While any flight runs
// the carried stack's shared stackActive flag is false, so stations hand over one item per
// flight. Start and target poses are read every frame.
class LerpObject : public platform::Behaviour {
public:
    platform::AnimationCurve distanceToAmplitudeFunction;  // start distance → arc height; set in the scene file
    platform::Ref<platform::SceneObject> startTransform;   // cleared when the flight ends
    platform::Ref<platform::SceneObject> targetTransform;  // cleared when the flight ends
    platform::Vector3 scale = platform::Vector3::one;       // local scale reached at the end
    float duration = 0.125f;                                // seconds; replaced by every Lerp
    // Invoked once when a flight ends. Listeners are one-shot: each runs at the end of the
    // flight that is current when it runs, and one added while the event runs waits for the
    // next flight.
    platform::EventList<> endEvent;

    // Flies this item from start to target, growing or shrinking to scale. A running flight
    // is replaced (its end steps do not run; its listeners stay for the new one).
    void Lerp(platform::SceneObject& startTransform, platform::SceneObject& targetTransform,
              const platform::Vector3& scale, float duration);
    bool IsFlying() const { return flying_; }

    static void Declare(platform::Declaration<LerpObject>& d);

    void OnDisable() override;
    void OnDestroy() override;

private:
    platform::Routine LerpRoutine(float height);
    void End(bool landed);
    static void SetStackActive(bool value);

    platform::RoutineHandle flight_;
    bool flying_ = false;
};

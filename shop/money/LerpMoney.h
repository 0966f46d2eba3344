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
class Collider;
class Rigidbody;
}  // namespace platform

class MoneySystem;

// A coin or money pack: a body that can be thrown, and an arc flight from a start object to a
// target object that ends with endEvent and, on request, destroys the money.
class LerpMoney : public platform::Behaviour {
public:
    platform::Ref<platform::Rigidbody> rb;  // taken from this object when the scene leaves it empty
    platform::Ref<platform::Collider> col;  // likewise
    platform::AnimationCurve distanceToAmplitudeFunction;  // start distance → arc height; set in the scene file
    platform::Ref<platform::SceneObject> startTransform;
    platform::Ref<platform::SceneObject> targetTransform;
    platform::Vector3 targetScale = platform::Vector3::one;  // not snapped at the end
    float duration = 0.08f;                                  // seconds; replaced by every flight
    // Invoked at the end of every flight; its listeners stay for the next flight.
    platform::EventList<> endEvent;
    bool isDestroy = false;  // destroy the money when the flight ends

    static void Declare(platform::Declaration<LerpMoney>& d);

    // Flies from start to target, both read every frame; a running flight is replaced (its end
    // does not run).
    void LerpPosition(platform::SceneObject& startTransform, platform::SceneObject& targetTransform,
                      const platform::Vector3& scale, bool isDestroy, float duration);
    bool IsFlying() const { return flight_.IsRunning(); }
    // Throws the money up with a random spin.
    void Release();
    // Lying on a grid: kinematic and solid.
    void DeActivate();
    // Loose: dynamic, and a trigger.
    void Activate();

    // Coins credited for this money but not shown until it lands; released at the end of its
    // next flight, or when it is gone.
    void HoldCoins(MoneySystem& system, int coins);

    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine LerpRoutine(float flightDuration, float amplitude, unsigned flight);
    void End(unsigned flight);
    void ReleaseHeldCoins();

    platform::RoutineHandle flight_;
    unsigned flightNumber_ = 0;
    platform::Ref<MoneySystem> holder_;
    int heldCoins_ = 0;
};

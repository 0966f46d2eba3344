/*
 * Flies an item along an arc to a target and tells its listeners when it lands. Lerp stores the
 * flight and starts LerpRoutine, which moves the item frame by frame and finishes in End; hiding
 * or destroying the item also leads to End, but without a landing. Lerp lowers the stack's shared
 * stackActive flag and End raises it again, so every way out of a flight has to pass through End.
 */
#include "shop/stack/LerpObject.h"

#include <cmath>

#include "platform/content/Declaration.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "shop/GameManager.h"
#include "shop/stack/StackSystem.h"

using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

void LerpObject::SetStackActive(bool value) {
    GameManager* hub = GameManager::Instance.get();
    if (!hub) return;
    if (StackSystem* stack = hub->stackSystem.get()) stack->stackActive = value;
}

void LerpObject::Lerp(platform::SceneObject& startTransform, platform::SceneObject& targetTransform,
                      const Vector3& scale, float duration) {
    this->duration = duration;
    this->startTransform = &startTransform;
    this->targetTransform = &targetTransform;
    this->scale = scale;
    // The height is fixed from the distance at the start, even though both ends may move during
    // the flight.
    const float height = distanceToAmplitudeFunction.Evaluate(
        Vector3::Distance(startTransform.transform().position(), targetTransform.transform().position()));

    // Without this the old routine would go on moving the item and end the new flight early.
    if (flight_.IsRunning()) StopRoutine(flight_);
    flight_ = {};
    flying_ = true;
    SetStackActive(false);
    if (!gameObject().activeInHierarchy()) {
        // A hidden item cannot run a routine; it lands at once rather than blocking the stack.
        End(true);
        return;
    }
    flight_ = StartRoutine(LerpRoutine(height));
}

platform::Routine LerpObject::LerpRoutine(float height) {
    float elapsed = 0;
    // A duration of about zero skips the loop, avoiding the division, and lands at once.
    if (duration > Mathf::Epsilon) {
        while (elapsed < duration) {
            platform::SceneObject* start = startTransform.get();
            platform::SceneObject* target = targetTransform.get();
            if (!start || !target) break;
            const float t = elapsed / duration;
            const float c = Mathf::Clamp01(t);
            platform::Transform& self = transform();
            // When the start is the item itself, this is its present position, so each frame
            // covers a share of the distance still left.
            const Vector3 from = start->transform().position();
            const Vector3 to = target->transform().position();
            // The sine is 0 at both ends and 1 halfway: with a height of 2, the item is 2 units
            // above the line at t = 0.5.
            self.SetPosition(from + (to - from) * c + Vector3::up * (std::sin(Mathf::PI * t) * height));
            const Vector3 fromScale = start->transform().localScale();
            self.SetLocalScale(fromScale + (scale - fromScale) * c);
            self.SetRotation(Quaternion::Lerp(self.rotation(), target->transform().rotation(), c));
            co_await platform::NextFrame();
            elapsed += platform::Time::deltaTime();
        }
    }
    End(true);
}

void LerpObject::End(bool landed) {
    if (landed) {
        platform::SceneObject* target = targetTransform.get();
        // The loop stops short of t = 1, so the last bit of the way is closed here; if the target
        // is gone, the item stays where it is.
        if (target) transform().SetPosition(target->transform().position());
    }
    // All flight state is cleared before the listeners run, so one of them can safely start the
    // next Lerp.
    flying_ = false;
    flight_ = {};
    startTransform = nullptr;
    targetTransform = nullptr;
    SetStackActive(true);
    // A flight that was cut off keeps its listeners for the next one.
    if (!landed) return;
    // The listeners are taken out before they run, so one that starts the next flight and
    // listens to its end is kept for that flight.
    platform::EventList<> ending = endEvent;
    endEvent.RemoveAllListeners();
    ending.Invoke();
}

void LerpObject::OnDisable() {
    // Hiding the item ends its routine without the end steps; the shop must not stay blocked.
    if (flying_ && !flight_.IsRunning()) End(false);
}

void LerpObject::OnDestroy() {
    if (flying_) End(false);
}

void LerpObject::Declare(platform::Declaration<LerpObject>& d) {
    d.Field("distanceToAmplitudeFunction", &LerpObject::distanceToAmplitudeFunction);
}

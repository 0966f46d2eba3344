/*
 * Flies a piece of money along an arc between two objects and keeps count of the coins held for a
 * MoneySystem meanwhile. LerpPosition stores the flight's settings, replaces a running flight and
 * starts LerpRoutine, which moves the money frame by frame and finishes in End. End invokes
 * endEvent first, then snaps to the target, releases the held coins and, if asked, destroys the
 * object. flightNumber_ tells End whether its flight is still the latest one.
 */
#include "shop/money/LerpMoney.h"

#include <cmath>

#include "platform/content/Declaration.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "shop/money/MoneySystem.h"

using platform::Mathf;
using platform::Quaternion;
using platform::Vector3;

void LerpMoney::Awake() {
    if (!rb) rb = GetComponent<platform::Rigidbody>();
    if (!col) col = GetComponent<platform::Collider>();
}

void LerpMoney::LerpPosition(platform::SceneObject& startTransform, platform::SceneObject& targetTransform,
                             const Vector3& scale, bool isDestroy, float duration) {
    this->startTransform = &startTransform;
    this->targetTransform = &targetTransform;
    targetScale = scale;
    this->isDestroy = isDestroy;
    this->duration = duration;
    // The arc's height is fixed from the distance at the start, even if the two ends move during
    // the flight.
    const float height = distanceToAmplitudeFunction.Evaluate(
        Vector3::Distance(startTransform.transform().position(), targetTransform.transform().position()));
    // A running flight is replaced without its End: endEvent is not invoked for it, and held coins
    // stay held into the new one.
    if (flight_.IsRunning()) StopRoutine(flight_);
    flight_ = {};
    const unsigned flight = ++flightNumber_;
    if (!gameObject().activeInHierarchy()) {
        // A hidden object runs no routine; the flight ends at once rather than never.
        End(flight);
        return;
    }
    flight_ = StartRoutine(LerpRoutine(duration, height, flight));
}

platform::Routine LerpMoney::LerpRoutine(float flightDuration, float amplitude, unsigned flight) {
    if (flightDuration > Mathf::Epsilon) {
        float progress = 0;
        while (progress < flightDuration) {
            platform::SceneObject* target = targetTransform.get();
            // Leaving the loop instead of the routine lets End run, so listeners are told and held
            // coins released even without a target.
            if (!target) break;
            platform::SceneObject* start = startTransform.get();
            platform::Transform& self = transform();
            // Both ends are read anew in each frame, so the path follows them as they move.
            const Vector3 from = start ? start->transform().position() : self.position();
            const Quaternion fromRotation = start ? start->transform().rotation() : self.rotation();
            const float f = progress / flightDuration;
            const float c = Mathf::Clamp01(f);
            // The sine is 0 at the start, 1 at f = 0.5 and back near 0 at the end: an amplitude of
            // 2 lifts the money 2 units at halfway.
            self.SetPosition(Vector3::Lerp(from, target->transform().position(), c) +
                             Vector3::up * (std::sin(f * Mathf::PI) * amplitude));
            self.SetLocalScale(Vector3::Lerp(self.localScale(), targetScale, c));
            self.SetRotation(Quaternion::LerpUnclamped(fromRotation, target->transform().rotation(), f));
            co_await platform::NextFrame();
            progress += platform::Time::deltaTime();
        }
    }
    End(flight);
}

void LerpMoney::End(unsigned flight) {
    endEvent.Invoke();
    if (flight != flightNumber_) return;  // a listener started the next flight, which now owns the money
    if (platform::SceneObject* target = targetTransform.get()) {
        transform().SetPosition(target->transform().position());
        transform().SetRotation(target->transform().rotation());
    }
    flight_ = {};
    // Released before the destroy; OnDestroy then finds heldCoins_ at 0 and does nothing more.
    ReleaseHeldCoins();
    if (isDestroy) world().Destroy(gameObject());
}

void LerpMoney::Release() {
    platform::Rigidbody* body = rb.get();
    if (!body) return;
    body->isKinematic = false;
    body->AddForce(Vector3::up * platform::Random::Range(125.0f, 175.0f));
    const float aroundRight = platform::Random::Range(-75.0f, 150.0f);
    const float aroundForward = platform::Random::Range(-75.0f, 150.0f);
    body->AddTorque(transform().right() * aroundRight + transform().forward() * aroundForward);
}

// Counterpart of Activate: here the body is kinematic and the collider solid, there physics moves
// the body and the collider is a trigger.
void LerpMoney::DeActivate() {
    if (platform::Rigidbody* body = rb.get()) body->isKinematic = true;
    if (platform::Collider* collider = col.get()) collider->isTrigger = false;
}

void LerpMoney::Activate() {
    if (platform::Rigidbody* body = rb.get()) body->isKinematic = false;
    if (platform::Collider* collider = col.get()) collider->isTrigger = true;
}

void LerpMoney::HoldCoins(MoneySystem& system, int coins) {
    // heldCoins_ is one sum for one holder, so another system's coins are released first: 10 held
    // for one system, then 5 for a second, leaves 5.
    if (holder_ && holder_.get() != &system) ReleaseHeldCoins();
    holder_ = &system;
    heldCoins_ += coins;
}

void LerpMoney::ReleaseHeldCoins() {
    if (heldCoins_ == 0) return;
    if (MoneySystem* system = holder_.get()) system->ReleaseHeld(heldCoins_);
    heldCoins_ = 0;
    holder_ = nullptr;
}

// Covers money destroyed before its flight ended, whose coins would otherwise stay held.
void LerpMoney::OnDestroy() { ReleaseHeldCoins(); }

void LerpMoney::Declare(platform::Declaration<LerpMoney>& d) {
    d.Field("rb", &LerpMoney::rb)
        .Field("col", &LerpMoney::col)
        .Field("distanceToAmplitudeFunction", &LerpMoney::distanceToAmplitudeFunction)
        .Field("targetScale", &LerpMoney::targetScale)
        .Field("duration", &LerpMoney::duration);
    d.Operation("Release", &LerpMoney::Release)
        .Operation("DeActivate", &LerpMoney::DeActivate)
        .Operation("Activate", &LerpMoney::Activate);
}

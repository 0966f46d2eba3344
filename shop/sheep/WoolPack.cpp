/*
 * Throws a wool pack by freeing its physics body and giving it a random push and spin.
 */
#include "shop/sheep/WoolPack.h"

#include "platform/content/Declaration.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"

void WoolPack::Release() {
    platform::Rigidbody* body = rb.get();
    if (!body) return;
    // Must come before the throw, since forces do not move a kinematic body.
    body->isKinematic = false;
    Throw(*body);
}

void WoolPack::Throw(platform::Rigidbody& body) {
    using platform::Random;
    const float lift = Random::Range(kMinLift, kMaxLift);
    body.AddForce(platform::Vector3::up * lift, platform::ForceMode::Force);
    const float aboutRight = Random::Range(kMinSpin, kMaxSpin);
    const float aboutForward = Random::Range(kMinSpin, kMaxSpin);
    const platform::Transform& t = body.transform();
    // The axes are the body's own, so the same draws spin a tilted pack differently in the world.
    body.AddTorque(t.right() * aboutRight + t.forward() * aboutForward, platform::ForceMode::Force);
}

void WoolPack::Declare(platform::Declaration<WoolPack>& d) {
    d.Inherit<StackableObject>();
    d.Operation("Release", &WoolPack::Release);
}

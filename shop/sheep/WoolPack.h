#pragma once
#include "shop/stack/StackableObject.h"

namespace platform {
class Rigidbody;
}  // namespace platform

// A wool pack thrown out of a shorn sheep; carried and shelved like every stackable item.
class WoolPack : public StackableObject {
public:
    // Ranges of the throw, both ends drawn.
    static constexpr float kMinLift = 125.0f;
    static constexpr float kMaxLift = 175.0f;
    static constexpr float kMinSpin = -75.0f;
    static constexpr float kMaxSpin = 150.0f;

    static void Declare(platform::Declaration<WoolPack>& d);

    // Throws the pack: its body moves freely and gets an upward push and a spin.
    void Release();

    // The push and spin of a throw on any body, about the body's own right and forward axes.
    // Draws the lift, then the spin about right, then about forward.
    static void Throw(platform::Rigidbody& body);
};

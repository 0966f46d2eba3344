#pragma once

namespace platform {

// How Rigidbody::AddForce and AddTorque read their vector. Every mode takes effect in the next
// physics step, never at the call.
enum class ForceMode {
    Force = 0,           // spread over one step: velocity change = force x step / mass
    Impulse = 1,         // velocity change = impulse / mass
    VelocityChange = 2,  // velocity change = the vector, mass ignored
    Acceleration = 5,    // velocity change = acceleration x step, mass ignored
};

}  // namespace platform

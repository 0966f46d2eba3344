#pragma once

namespace platform {

// Makes the physics component classes (bodies, colliders, the character motor) known to scene
// files under their class names. Safe to call more than once.
void RegisterPhysicsContent();

}  // namespace platform

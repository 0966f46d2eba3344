/*
 * Forwards each call to the clock of whichever world is current at that moment, so nothing is
 * cached here.
 */
#pragma once
#include "platform/core/World.h"

namespace platform {

// Read access to the current world's clock, for game code.
struct Time {
    static float deltaTime() { return World::Current().clock().deltaTime; }
    static float unscaledDeltaTime() { return World::Current().clock().unscaledDeltaTime; }
    static float fixedDeltaTime() { return World::Current().clock().fixedDeltaTime; }
    // Narrowed to float, whose steps widen as time grows: near 100000 seconds they are about
    // 0.008.
    static float time() { return static_cast<float>(World::Current().clock().time); }
    static float unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime); }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeSinceLevelLoad() { return time(); }
    static float timeScale() { return World::Current().clock().timeScale; }
    // Negative scales are stored as 0, so -2 becomes 0; there is no upper limit.
    static void SetTimeScale(float scale) { World::Current().clock().timeScale = scale < 0 ? 0 : scale; }
    static unsigned long long frameCount() { return World::Current().clock().frameCount; }
    static bool inFixedTimeStep() { return World::Current().clock().inPhysicsStep; }
};

}  // namespace platform

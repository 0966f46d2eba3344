#pragma once

namespace platform {

// The world's clock. Scaled time drives game logic and physics; unscaled time follows the
// frame times the runner feeds in, so a headless run is exactly repeatable.
struct Clock {
    double time = 0;               // scaled seconds since start
    double unscaledTime = 0;       // real seconds since start
    float deltaTime = 0;           // scaled seconds of this frame (step length inside physics)
    float unscaledDeltaTime = 0;
    float frameDeltaTime = 0;      // scaled seconds of this frame, also during physics
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    float maximumDeltaTime = 0.3333f;  // at most this much scaled time of physics per frame
    double fixedTime = 0;          // scaled time reached by the physics steps
    unsigned long long frameCount = 0;
    unsigned long long physicsStepCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace platform

#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

namespace platform {

enum class ParticleSystemSimulationSpace { Local, World };

struct Particle {
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 1.0f;
    Color color = Color::white;
};

// Emits particles from its object's position along its +z and ages them, one step per frame.
// Headless the particles are kept as data (positions, ages), so counts and timing are real.
//
// Playing: from Play until Stop, and after Stop while particles live (a system that is not
// looping ends by itself once its duration has passed and its last particle died).
class ParticleSystem : public Component {
public:
    float duration = 5.0f;          // seconds of one emission cycle
    bool loop = true;
    bool playOnAwake = true;        // plays at every activation
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    float gravityModifier = 0.0f;   // times the world gravity (0, -9.81, 0)
    int maxParticles = 1000;
    bool emissionEnabled = true;
    float rateOverTime = 10.0f;     // particles per second while emitting
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("duration", &ParticleSystem::duration)
            .Field("loop", &ParticleSystem::loop)
            .Field("playOnAwake", &ParticleSystem::playOnAwake)
            .Field("startLifetime", &ParticleSystem::startLifetime)
            .Field("startSpeed", &ParticleSystem::startSpeed)
            .Field("startSize", &ParticleSystem::startSize)
            .Field("startColor", &ParticleSystem::startColor)
            .Field("maxParticles", &ParticleSystem::maxParticles)
            .Field("emissionEnabled", &ParticleSystem::emissionEnabled)
            .Field("rateOverTime", &ParticleSystem::rateOverTime);
    }

    void Play();
    void Pause();
    // Stops emitting; live particles play out unless `clear` drops them at once.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    // Adds n particles now, playing or not (up to maxParticles).
    void Emit(int count);
    // Advances by `deltaTime` seconds; the engine calls it each frame with the frame time.
    void Simulate(float deltaTime);

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_; }
    bool isEmitting() const;
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    float time() const { return time_; }  // seconds into the current cycle

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    float time_ = 0.0f;
    float emitCarry_ = 0.0f;  // fractions of a particle owed by earlier steps
    bool playing_ = false;
    bool paused_ = false;
    bool emitting_ = false;
};

}  // namespace platform

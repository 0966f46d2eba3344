/*
 * Runs a small particle simulation in which each frame's step moves and ages the particles, drops
 * the dead and then emits new ones. Three flags carry the state: playing_ covers the whole run,
 * emitting_ the part that makes particles, and paused_ freezes both. Enabling the component may
 * start it, and disabling it stops it and clears the particles.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {

void ParticleSystem::Play() {
    // Resuming keeps the cycle time and the emission carry, so a pause leaves no gap in the
    // rhythm.
    if (paused_) {
        paused_ = false;
        return;
    }
    // A system that is only playing out its last particles starts a fresh cycle here; one still
    // emitting is left undisturbed.
    if (!playing_ || !emitting_) {
        time_ = 0.0f;
        emitCarry_ = 0.0f;
    }
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Pause() {
    if (playing_) paused_ = true;
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    paused_ = false;
    if (clear) particles_.clear();
    if (particles_.empty()) playing_ = false;
}

bool ParticleSystem::isEmitting() const { return playing_ && !paused_ && emitting_; }

void ParticleSystem::Spawn() {
    if (static_cast<int>(particles_.size()) >= maxParticles) return;
    Particle p;
    p.position = simulationSpace == ParticleSystemSimulationSpace::World ? transform().position() : Vector3::zero;
    Vector3 forward = simulationSpace == ParticleSystemSimulationSpace::World ? transform().forward() : Vector3::forward;
    p.velocity = forward * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    p.color = startColor;
    particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Simulate(float deltaTime) {
    if (paused_ || deltaTime <= 0) return;
    Vector3 gravity = Vector3(0, -9.81f, 0) * gravityModifier;
    for (Particle& p : particles_) {
        p.velocity += gravity * deltaTime;
        p.position += p.velocity * deltaTime;
        p.age += deltaTime;
    }
    // The dead go before emission, so their places under maxParticles are free for this step's new
    // particles.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        // A cycle that is not looping emits only for what is left of its duration.
        float emitSeconds = loop ? deltaTime : std::clamp(duration - time_, 0.0f, deltaTime);
        if (emissionEnabled && rateOverTime > 0) {
            // At 10 per second and steps of 0.016 s each step adds 0.16; the seventh reaches 1.12,
            // emits one and carries 0.12.
            emitCarry_ += rateOverTime * emitSeconds;
            int due = static_cast<int>(std::floor(emitCarry_));
            emitCarry_ -= static_cast<float>(due);
            Emit(due);
        }
        time_ += deltaTime;
        if (duration > 0 && time_ >= duration) {
            if (loop) {
                // The overshoot is kept: 5.1 s into a 5 s cycle continues at 0.1 s.
                time_ = std::fmod(time_, duration);
            } else {
                time_ = duration;
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::Update() { Simulate(Time::deltaTime()); }

}  // namespace platform

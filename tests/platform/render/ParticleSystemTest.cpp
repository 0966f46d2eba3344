/*
 * Checks the life cycle of a particle system: emission over time, death by age, stopping, pausing,
 * hiding and movement. Time advances in fixed steps of 0.1 s through the world, or directly
 * through Simulate, so expected counts follow from rate, lifetime and elapsed time. Emitting and
 * playing are separate states: a system that has stopped emitting still counts as playing while
 * particles live.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/ParticleSystem.h"

using namespace platform;

namespace {

struct ParticleSystemTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("Exhaust");
    ParticleSystem& particles = object.AddComponent<ParticleSystem>();
};

TEST_F(ParticleSystemTest, PlaysOnAwakeAndEmitsAtItsRate) {
    EXPECT_TRUE(particles.isPlaying());
    particles.rateOverTime = 10;
    world.StepFrames(10, 0.1f);
    // Ten steps of 0.1 s at 10 particles a second make 10; the later 20 also shows that none has
    // died within 2 s.
    EXPECT_EQ(particles.particleCount(), 10);
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(particles.particleCount(), 20);
}

TEST_F(ParticleSystemTest, ParticlesDieAtTheirLifetime) {
    // No emission over time, so the count comes from Emit alone.
    particles.rateOverTime = 0;
    particles.startLifetime = 1;
    particles.Emit(3);
    // The ages reach 0.9 s, then 1.1 s, which keeps both checks clear of rounding at exactly 1 s.
    world.StepFrames(9, 0.1f);
    EXPECT_EQ(particles.particleCount(), 3);
    world.StepFrames(2, 0.1f);
    EXPECT_EQ(particles.particleCount(), 0);
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesPlayOutOrClearsThem) {
    particles.startLifetime = 1;
    world.StepFrames(5, 0.1f);
    ASSERT_GT(particles.particleCount(), 0);
    particles.Stop();
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_TRUE(particles.isPlaying());
    int before = particles.particleCount();
    world.Step(0.1f);
    // The oldest particle is about 0.6 s old and lives for 1 s, so none has died, and an equal
    // count means none was added.
    EXPECT_EQ(particles.particleCount(), before);  // no new ones
    world.StepFrames(10, 0.1f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_TRUE(particles.isStopped());

    particles.Play();
    world.StepFrames(5, 0.1f);
    particles.Stop(true);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, ASystemThatDoesNotLoopEndsAfterItsDuration) {
    particles.loop = false;
    particles.duration = 1;
    particles.startLifetime = 0.5f;
    particles.rateOverTime = 20;
    // At 1.2 s the last particles, born near 1 s, are younger than their 0.5 s lifetime; at 1.6 s
    // they are gone.
    world.StepFrames(12, 0.1f);  // emission ended at 1 s
    EXPECT_FALSE(particles.isEmitting());
    EXPECT_TRUE(particles.isPlaying());  // while its particles live
    EXPECT_GT(particles.particleCount(), 0);
    world.StepFrames(4, 0.1f);
    EXPECT_EQ(particles.particleCount(), 0);
    EXPECT_FALSE(particles.isPlaying());
}

TEST_F(ParticleSystemTest, EmitWorksWhileStoppedAndRespectsTheCap) {
    particles.Stop();
    particles.maxParticles = 4;
    particles.Emit(1);
    EXPECT_EQ(particles.particleCount(), 1);
    particles.Emit(10);
    // One particle was alive, so only three of the ten fit under the cap of 4.
    EXPECT_EQ(particles.particleCount(), 4);
    world.Step(0.1f);
    EXPECT_EQ(particles.particles().front().age, 0.1f);
}

TEST_F(ParticleSystemTest, PauseFreezesAndHidingClears) {
    world.StepFrames(3, 0.1f);
    particles.Pause();
    int count = particles.particleCount();
    float age = particles.particles().front().age;
    world.StepFrames(5, 0.1f);
    EXPECT_FALSE(particles.isPlaying());
    EXPECT_EQ(particles.particleCount(), count);
    EXPECT_EQ(particles.particles().front().age, age);

    particles.Play();  // resumes
    EXPECT_TRUE(particles.isPlaying());
    object.SetActive(false);
    EXPECT_EQ(particles.particleCount(), 0);
    object.SetActive(true);  // plays on every activation
    EXPECT_TRUE(particles.isEmitting());
}

TEST_F(ParticleSystemTest, ParticlesMoveAlongTheObjectsForward) {
    particles.simulationSpace = ParticleSystemSimulationSpace::World;
    // Otherwise Simulate could add particles of its own beside the emitted one.
    particles.rateOverTime = 0;
    particles.startSpeed = 2;
    object.transform().SetPosition({0, 1, 0});
    object.transform().SetRotation(Quaternion::Euler(0, 90, 0));
    particles.Emit(1);
    particles.Simulate(0.5f);
    // A turn of 90° about y makes forward +x, so 2 units a second for 0.5 s moves the particle 1
    // unit from (0, 1, 0).
    EXPECT_EQ(particles.particles().front().position, Vector3(1, 1, 0));
}

}  // namespace

/*
 * Tests four small scene components: a label that turns to the main camera, a set-up step for a
 * damped constraint, an emitter of single particles and a blade that rotates. Each test builds its
 * objects by hand in the world of the base fixture. Apart from the emitter, which works on a
 * direct call, the effect is read after stepping the world.
 */
#include <gtest/gtest.h>

#include "platform/animation/DampedTransform.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "shop/presentation/InitDamped.h"
#include "shop/presentation/LookAt.h"
#include "shop/presentation/ParticleTextEmitter.h"
#include "shop/tools/ToolRotator.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Quaternion;
using platform::Vector3;

namespace {

class PresentationTest : public ShopTest {};

TEST_F(PresentationTest, TheBillboardFacesTheMainCameraEveryFrame) {
    platform::SceneObject& cam = world->CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<platform::Camera>();
    cam.transform().SetPosition(Vector3(0, 5, -5));
    platform::SceneObject& label = world->CreateObject("Label");
    label.transform().SetPosition(Vector3(2, 0, 0));
    // The camera is looked up while the component is added, before any step, so the tagged camera
    // is made first.
    auto& billboard = label.AddComponent<LookAt>();
    EXPECT_EQ(billboard.camTransform.get(), &cam);

    world->Step(0.02f);
    const Vector3 toCamera = (cam.transform().position() - label.transform().position()).normalized();
    EXPECT_LT(Vector3::Angle(label.transform().forward(), toCamera), 0.01f);
    // From the label at x = 2 the camera at x = 10 lies straight along +x, so the expected
    // direction is right.
    cam.transform().SetPosition(Vector3(10, 0, 0));
    world->Step(0.02f);
    EXPECT_LT(Vector3::Angle(label.transform().forward(), Vector3::right), 0.01f);
}

TEST_F(PresentationTest, TheDampedConstraintIsSetUpAtTheFirstFrame) {
    platform::SceneObject& neck = world->CreateObject("Neck");
    auto& constraint = neck.AddComponent<platform::DampedTransform>();
    // Starts from false, so that true after the step proves the set-up wrote it.
    constraint.data.maintainAim = false;
    auto& setup = neck.AddComponent<InitDamped>();
    world->Step(0.02f);
    EXPECT_EQ(setup.dampedTransform.get(), &constraint);
    EXPECT_TRUE(constraint.data.maintainAim);
    EXPECT_FLOAT_EQ(constraint.data.dampPosition, 0.1f);
    EXPECT_FLOAT_EQ(constraint.data.dampRotation, 0.1f);
}

TEST_F(PresentationTest, TheTextEmitterEmitsExactlyOneParticle) {
    platform::SceneObject& fx = world->CreateObject("Fx");
    auto& particles = fx.AddComponent<platform::ParticleSystem>();
    // With the automatic emission off, the counts below come from EmitSingle alone.
    particles.emissionEnabled = false;
    auto& emitter = fx.AddComponent<ParticleTextEmitter>();
    emitter.particleEmitter = &particles;
    emitter.EmitSingle();
    EXPECT_EQ(particles.particleCount(), 1);
    emitter.EmitSingle();
    EXPECT_EQ(particles.particleCount(), 2);
}

TEST_F(PresentationTest, TheBladeTurnsByThePhysicsStepWhateverTheFrameLength) {
    platform::SceneObject& blade = world->CreateObject("Blade");
    blade.transform().SetRotation(Quaternion::Euler(90, 0, 0));  // its up is the world's +z
    blade.AddComponent<ToolRotator>();
    const Vector3 right = blade.transform().right();
    // The frame lengths differ by a factor of five, yet each step turns the blade by the same 7.2
    // degrees, which adds up to the 14.4 checked after the loop.
    for (float frame : {0.01f, 0.05f}) {
        const Quaternion before = blade.transform().rotation();
        world->Step(frame);
        EXPECT_NEAR(Quaternion::Angle(before, blade.transform().rotation()), 7.2f, 1e-2f) << frame;
    }
    EXPECT_LT(Vector3::Angle(blade.transform().up(), Vector3::forward), 1e-2f) << "about its own up";
    EXPECT_NEAR(Vector3::Angle(blade.transform().right(), right), 14.4f, 1e-2f);
}

}  // namespace

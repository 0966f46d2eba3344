/*
 * Tests how bodies respond to forces, moves, constraints and collisions, mostly by comparing
 * velocities and positions with values worked out from the step of 0.02 seconds. FreeBody makes
 * the usual subject, a unit box without gravity, so that only the push under test changes its
 * motion; tests that need a fall turn gravity on. EachStep runs a test's own function inside the
 * physics step, for pushes and moves that must repeat. Forces and moves requested between steps
 * take effect in the next step, so the tests step before they read the result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

// Runs a function in every physics step, as a game's physics-step hook would.
class EachStep : public Behaviour {
public:
    // Assigned after the component is added, so it may be empty when a step runs. The tests'
    // functions capture locals by reference, so those must still exist whenever the world is
    // stepped.
    std::function<void()> fn;
    void FixedUpdate() override {
        if (fn) fn();
    }
};

Rigidbody& FreeBody(World& world, const char* name, const Vector3& at, float mass = 1.0f) {
    SceneObject& o = Object(world, name, at);
    AddBox(o, Vector3::one);
    auto& rb = AddBody(o, false, false);
    rb.mass = mass;
    // Without this a spin would fade from step to step, and the angular velocities could not be
    // compared with simple numbers.
    rb.angularDrag = 0;
    return rb;
}

// A force of 150 on 1 kg for 0.02 seconds adds 3 to the velocity. The first step already shows it,
// so FixedUpdate runs before the bodies are integrated.
TEST(RigidbodyTest, ForceOf150OnOneKilogramAddsThreePerStep) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    auto& hook = rb.gameObject().AddComponent<EachStep>();
    hook.fn = [&] { rb.AddForce(Vector3(150, 0, 0)); };
    for (int step = 1; step <= 5; ++step) {
        world.Step(kStep);
        EXPECT_NEAR(rb.velocity().x, 3.0f * step, 1e-4f) << "step " << step;
    }
    // Each step moves the body with the velocity it has just been given: 0.02 * 3 * 15 = 0.9.
    // Moving with the velocity from before the step would sum 0 to 4 and give 0.6.
    EXPECT_NEAR(rb.transform().position().x, 0.02f * 3 * (1 + 2 + 3 + 4 + 5), 1e-4f);
}

struct ModeCase {
    const char* name;
    ForceMode mode;
    Vector3 push;
    float expected;  // velocity change along x of a 2 kg body after one step

    friend void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }
};

class ForceModeTest : public ::testing::TestWithParam<ModeCase> {};

// The mass of 2 kg tells the modes apart. Force gives 150 * 0.02 / 2 = 1.5 and Impulse 3 / 2 =
// 1.5; VelocityChange ignores mass and time and gives 3, and Acceleration ignores mass only, 150 *
// 0.02 = 3.
TEST_P(ForceModeTest, VelocityChangeOfOneStep) {
    const ModeCase& c = GetParam();
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero, 2.0f);
    rb.AddForce(c.push, c.mode);
    EXPECT_EQ(rb.velocity(), Vector3::zero);  // nothing happens before the step
    world.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f);
    world.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, c.expected, 1e-4f);  // applied once
}

INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{"Force", ForceMode::Force, Vector3(150, 0, 0), 1.5f},
                                           ModeCase{"Impulse", ForceMode::Impulse, Vector3(3, 0, 0), 1.5f},
                                           ModeCase{"VelocityChange", ForceMode::VelocityChange, Vector3(3, 0, 0),
                                                    3.0f},
                                           ModeCase{"Acceleration", ForceMode::Acceleration, Vector3(150, 0, 0), 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidbodyTest, KinematicBodyIgnoresForces) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    rb.isKinematic = true;
    // On a dynamic body this would move it 4 units in the two steps.
    rb.AddForce(Vector3(100, 0, 0), ForceMode::VelocityChange);
    world.StepFrames(2, kStep);
    EXPECT_EQ(rb.transform().position(), Vector3::zero);
}

TEST(RigidbodyTest, DragDividesVelocityEachStep) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    rb.drag = 5;
    rb.SetVelocity(Vector3(10, 0, 0));
    world.Step(kStep);
    // The velocity is divided by 1 + drag * step: 10 / 1.1 = 9.091. Multiplying by 1 - 0.1 would
    // give 9.0, which the tolerance rejects.
    EXPECT_NEAR(rb.velocity().x, 10.0f / (1 + 5 * kStep), 1e-3f);
}

TEST(RigidbodyTest, FallsLandsAndReportsTheCollisionToBothSides) {
    World world;
    SceneObject& floor = Object(world, "Floor", Vector3(0, -0.5f, 0));
    AddBox(floor, Vector3(10, 1, 10));
    auto& floorLog = floor.AddComponent<ContactLog>();
    Rigidbody& rb = FreeBody(world, "Crate", Vector3(0, 2, 0));
    rb.useGravity = true;
    auto& crateLog = rb.gameObject().AddComponent<ContactLog>();
    struct Normal : Behaviour, ICollisionHandler {
        Vector3 normal;
        // The normal is the one seen from the crate, pointing from the floor towards it, hence up.
        // The checked access throws on a collision without contacts where an index would read past
        // the end.
        void OnCollisionEnter(const Collision& c) override { normal = c.contacts.at(0).normal; }
    };
    auto& normal = rb.gameObject().AddComponent<Normal>();

    world.StepFrames(150, kStep);
    EXPECT_NEAR(rb.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(rb.velocity().magnitude(), 0, 0.05f);
    EXPECT_EQ(crateLog.Count("hit Floor"), 1);
    EXPECT_EQ(floorLog.Count("hit Crate"), 1);
    // The crate falls 1.5 units in about 28 steps, which leaves some 120 of the 150 for touching.
    EXPECT_GT(crateLog.Count("touch Floor"), 100);
    EXPECT_NEAR((normal.normal - Vector3::up).magnitude(), 0, 1e-3f);

    rb.transform().SetPosition(Vector3(0, 5, 0));  // teleport
    world.Step(kStep);
    // The leave must come in the first step after the jump, although the crate never moved away
    // through the physics.
    EXPECT_EQ(crateLog.Count("leave Floor"), 1);
    EXPECT_GT(rb.transform().position().y, 4.9f);
}

TEST(RigidbodyTest, ContactNamesTheChildColliderThatTouched) {
    World world;
    AddBox(Object(world, "Floor", Vector3(0, -0.5f, 0)), Vector3(10, 1, 10));
    SceneObject& body = Object(world, "Body", Vector3(0, 3, 0));
    AddSphere(body, 0.25f);
    auto& rb = AddBody(body, false, true);
    // Keeps the body upright, so that it cannot tip over and land on its own sphere. The foot's
    // underside starts at 1.75 and the sphere's at 2.75, so the foot lands first.
    rb.constraints = RigidbodyConstraints::FreezeRotation;
    SceneObject& foot = Object(world, "Foot", Vector3(0, 2, 0), &body);
    AddBox(foot, Vector3(0.5f, 0.5f, 0.5f));
    struct Seen : Behaviour, ICollisionHandler {
        std::string collider;
        void OnCollisionEnter(const Collision& c) override {
            // The handler sits on the body's object while the touching collider is on its child,
            // so only the contact can tell which of the two it was.
            collider = c.contacts.at(0).thisCollider->gameObject().name;
        }
    };
    auto& seen = body.AddComponent<Seen>();
    world.StepFrames(100, kStep);
    EXPECT_EQ(seen.collider, "Foot");
    EXPECT_NEAR(foot.transform().position().y, 0.25f, 0.05f);
}

TEST(RigidbodyTest, IgnoredLayerPairFallsThrough) {
    World world;
    SceneObject& floor = Object(world, "Floor", Vector3(0, -0.5f, 0));
    floor.SetLayer(9);
    AddBox(floor, Vector3(10, 1, 10));
    Rigidbody& rb = FreeBody(world, "Crate", Vector3(0, 1, 0));
    rb.useGravity = true;
    rb.gameObject().SetLayer(8);
    // Without this the crate would rest at y 0.5. Falling freely for 1.2 seconds it passes -2 by a
    // wide margin.
    Physics::IgnoreLayerCollision(8, 9);
    world.StepFrames(60, kStep);
    EXPECT_LT(rb.transform().position().y, -2.0f);
}

TEST(RigidbodyTest, KinematicChildFollowsItsParent) {
    World world;
    SceneObject& cart = Object(world, "Cart", Vector3::zero);
    SceneObject& box = Object(world, "Box", Vector3::zero, &cart);
    AddBox(box, Vector3::one);
    AddBody(box, true);
    SceneObject& gate = Object(world, "Gate", Vector3(10.25f, 0, 0));  // spans x 9.75 to 10.75
    AddBox(gate, Vector3(1, 4, 4), true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    auto& hook = cart.AddComponent<EachStep>();
    // Moves only the parent, by its transform; the kinematic body on the child gets no call of its
    // own and still has to arrive in the same step.
    hook.fn = [&] { cart.transform().Translate(Vector3(0.5f, 0, 0)); };

    world.StepFrames(18, kStep);  // the box spans x 8.5 to 9.5
    EXPECT_EQ(gateLog.Count("enter Box"), 0);
    world.Step(kStep);  // 9 to 10
    EXPECT_EQ(gateLog.AtStep(19), (std::vector<std::string>{"enter Box", "stay Box"}));
    RaycastHit hit;
    // The ray comes down at x 9.5, short of the gate's edge at 9.75, so the box is the only
    // collider below it.
    ASSERT_TRUE(Physics::Raycast(Vector3(box.transform().position().x, 5, 0), Vector3::down, hit));
    EXPECT_EQ(hit.collider->gameObject().name, "Box");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-4f);
}

TEST(RigidbodyTest, MovedKinematicBodyPushesADynamicOne) {
    World world;
    Rigidbody& ball = FreeBody(world, "Ball", Vector3(2, 0, 0));
    SceneObject& paddle = Object(world, "Paddle", Vector3::zero);
    AddBox(paddle, Vector3::one);
    Rigidbody& rb = AddBody(paddle, true);
    auto& hook = paddle.AddComponent<EachStep>();
    hook.fn = [&] { rb.MovePosition(rb.position() + Vector3(0.1f, 0, 0)); };
    // The faces start 1 unit apart and close by 0.1 a step, so about ten steps pass before they
    // touch and ten remain to push. The body moved has to carry its speed of 5 into the contact
    // for the other to leave with more than 1.
    world.StepFrames(20, kStep);
    EXPECT_GT(ball.transform().position().x, 2.3f);
    EXPECT_GT(ball.velocity().x, 1.0f);
}

TEST(RigidbodyTest, MoveRotationTakesEffectInTheStep) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    Quaternion target = Quaternion::Euler(0, 90, 0);
    rb.MoveRotation(target);
    EXPECT_EQ(rb.transform().rotation(), Quaternion::identity);
    world.Step(kStep);
    // The equality is exact because the rotation is set and not reached by spinning, and the body
    // keeps no angular velocity from it.
    EXPECT_EQ(rb.transform().rotation(), target);
    EXPECT_EQ(rb.angularVelocity(), Vector3::zero);
}

TEST(RigidbodyTest, FrozenAxesDoNotTurnOrMove) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    rb.constraints = RigidbodyConstraints::FreezeRotationY | RigidbodyConstraints::FreezePositionX;
    // Each push has one free axis and one frozen, so the test shows both that the frozen part is
    // dropped and that the rest survives. Upwards, 5 * 0.06 seconds gives 0.3.
    rb.AddTorque(Vector3(1, 1, 0), ForceMode::VelocityChange);
    rb.AddForce(Vector3(5, 5, 0), ForceMode::VelocityChange);
    world.StepFrames(3, kStep);
    EXPECT_NEAR(rb.angularVelocity().x, 1.0f, 1e-3f);
    EXPECT_NEAR(rb.angularVelocity().y, 0.0f, 1e-6f);
    EXPECT_NEAR(rb.transform().position().x, 0.0f, 1e-6f);
    EXPECT_GT(rb.transform().position().y, 0.2f);
}

TEST(RigidbodyTest, AngularVelocityIsCappedAtItsMaximum) {
    World world;
    Rigidbody& rb = FreeBody(world, "Body", Vector3::zero);
    // A solid unit cube of 1 kg has a moment of inertia of 1/6, so this impulse would spin it at
    // 6000 radians a second without the cap of 7.
    rb.AddTorque(Vector3(0, 0, 1000), ForceMode::Impulse);
    world.Step(kStep);
    EXPECT_NEAR(rb.angularVelocity().magnitude(), 7.0f, 1e-3f);
}

TEST(RigidbodyTest, BodyAddedAtRunTimeTurnsAStaticColliderDynamic) {
    World world;
    SceneObject& o = Object(world, "Crate", Vector3(0, 5, 0));
    AddBox(o, Vector3::one);
    world.StepFrames(5, kStep);
    EXPECT_EQ(o.transform().position().y, 5.0f);
    auto& rb = o.AddComponent<Rigidbody>();
    // The collider knows its new body at once, before a step has run.
    EXPECT_EQ(o.GetComponent<Collider>()->attachedRigidbody(), &rb);
    world.StepFrames(10, kStep);
    EXPECT_LT(o.transform().position().y, 4.9f);

    // Turned kinematic, it stays where it is.
    rb.isKinematic = true;
    // One step runs after the switch before the height is read, so the exact comparison below
    // starts from a body already held as kinematic.
    world.Step(kStep);
    float y = o.transform().position().y;
    world.StepFrames(5, kStep);
    EXPECT_EQ(o.transform().position().y, y);

    // Removed, its collider is static again: solid ground for what falls on it.
    world.Destroy(rb);
    // Lets the removal take effect before the collider is asked for its body.
    world.Step(kStep);
    EXPECT_EQ(o.GetComponent<Collider>()->attachedRigidbody(), nullptr);
    Rigidbody& falling = FreeBody(world, "Falling", o.transform().position() + Vector3(0, 3, 0));
    falling.useGravity = true;
    world.StepFrames(100, kStep);
    // Two unit boxes stacked have their centres 1 apart. The fall of 2 units takes about 32 of the
    // 100 steps.
    EXPECT_NEAR(falling.transform().position().y, y + 1.0f, 0.05f);
}

TEST(RigidbodyTest, ThrownPartTumblesUnderForceAndTorque) {
    World world;
    SceneObject& tile = Object(world, "Tile", Vector3::zero);
    SceneObject& part = Object(world, "Part", Vector3(0, 0.5f, 0), &tile);
    AddBox(part, Vector3(0.3f, 0.3f, 0.3f), true);
    Rigidbody& rb = AddBody(part, true);
    world.Step(kStep);
    // The force and torque follow in the same frame as the switch to dynamic, with no step
    // between, and must not be dropped as they would be for a kinematic body.
    rb.isKinematic = false;
    rb.AddForce(Vector3::up * 150);
    rb.AddTorque(tile.transform().right() * 100 + tile.transform().forward() * 50);
    world.Step(kStep);
    // The force gives 150 * 0.02 = 3 upwards, and one step of gravity takes off 0.196.
    EXPECT_NEAR(rb.velocity().y, 3.0f - 9.81f * kStep, 1e-3f);
    EXPECT_GT(rb.angularVelocity().magnitude(), 0.1f);
    world.StepFrames(14, kStep);  // rises 3 units per second less gravity: about 0.4 above its start
    EXPECT_GT(part.transform().position().y, 0.8f);
    EXPECT_NE(part.transform().rotation(), Quaternion::identity);
}

}  // namespace

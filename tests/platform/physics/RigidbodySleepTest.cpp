/*
 * Checks that a body at rest goes to sleep without losing its contact, and that it wakes when
 * something around it changes. The tests start from RestingBox, whose constructor steps the world
 * until the box has settled. The wake table then applies one cause to that scene, steps for
 * another second and measures how far the box has gone.
 */
#include <gtest/gtest.h>

#include <functional>

#include "fixtures/PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

// Moves a kinematic body along x at 2 units a second, in each physics step.
class EachStepMove : public Behaviour {
public:
    // Must be set before the next physics step, since FixedUpdate uses it unchecked.
    Rigidbody* body = nullptr;
    void FixedUpdate() override { body->MovePosition(body->position() + Vector3(2 * kStep, 0, 0)); }
};

// A box that fell onto a floor and has lain still long enough to sleep.
struct RestingBox {
    // Declared first because members are initialised in order and those below are built inside
    // this world; it is also destroyed last.
    World world;
    SceneObject& floor = Object(world, "Floor", Vector3(0, -0.5f, 0));
    BoxCollider& floorBox = AddBox(floor, Vector3(10, 1, 10));
    SceneObject& box = Object(world, "Box", Vector3(0, 1, 0));
    BoxCollider& boxCollider = AddBox(box, Vector3::one);
    Rigidbody& rb = AddBody(box, false);
    ContactLog& log = box.AddComponent<ContactLog>();

    RestingBox() {
        // Six seconds of steps. The fall from y 1 to 0.5 takes about a third of a second, and the
        // rest leaves time to settle.
        for (int i = 0; i < 300; ++i) world.Step(kStep);
    }
    Vector3 position() const { return box.transform().position(); }
};

TEST(RigidbodySleepTest, ABodyAtRestStopsMovingAndKeepsItsContact) {
    RestingBox s;
    EXPECT_NEAR(s.position().y, 0.5f, 0.02f);
    const unsigned long long stamp = s.box.transform().changeStamp();
    const Vector3 at = s.position();
    // Taken as a baseline, because the number of touches so far depends on when the box landed.
    // From here exactly one more is expected for each of the 50 steps.
    const int touches = s.log.Count("touch Floor");
    for (int i = 0; i < 50; ++i) s.world.Step(kStep);
    // Asleep: the pose is left exactly as it was, the velocity is none, the floor still touches.
    EXPECT_EQ(s.box.transform().changeStamp(), stamp);
    EXPECT_EQ(s.position(), at);
    EXPECT_EQ(s.rb.velocity(), Vector3::zero);
    EXPECT_EQ(s.log.Count("touch Floor"), touches + 50);
    EXPECT_EQ(s.log.Count("leave Floor"), 0);
}

// One row of the wake table. The act runs once, between steps, on a box that is already asleep.
struct WakeCase {
    const char* name;
    std::function<void(RestingBox&)> act;
    float minMove;  // how far the box must have gone in the second after

    friend void PrintTo(const WakeCase& c, std::ostream* out) { *out << c.name; }
};

class RigidbodyWakeTest : public ::testing::TestWithParam<WakeCase> {};

TEST_P(RigidbodyWakeTest, ASleeperWakesWhenSomethingChangesForIt) {
    const WakeCase& c = GetParam();
    RestingBox s;
    const Vector3 before = s.position();
    c.act(s);
    for (int i = 0; i < 50; ++i) s.world.Step(kStep);
    // Measures the straight distance from the resting place in whatever direction, so one check
    // serves falling, sliding and rising.
    EXPECT_GT((s.position() - before).magnitude(), c.minMove);
}

INSTANTIATE_TEST_SUITE_P(
    Causes, RigidbodyWakeTest,
    ::testing::Values(
        WakeCase{"Force", [](RestingBox& s) { s.rb.AddForce(Vector3(0, 500, 0)); }, 1.0f},
        WakeCase{"Velocity", [](RestingBox& s) { s.rb.SetVelocity(Vector3(2, 0, 0)); }, 0.5f},
        WakeCase{"MovedByCode", [](RestingBox& s) { s.box.transform().SetPosition(Vector3(2, 3, 0)); }, 1.5f},
        WakeCase{"FloorGone", [](RestingBox& s) { s.floor.SetActive(false); }, 1.0f},
        WakeCase{"FloorTurnedTrigger", [](RestingBox& s) { s.floorBox.isTrigger = true; }, 1.0f},
        WakeCase{"FloorLowered", [](RestingBox& s) { s.floor.transform().SetPosition(Vector3(0, -3, 0)); }, 1.0f},
        WakeCase{"GravityTurnedOff", [](RestingBox& s) {
                     // With gravity still on, a speed of 1 upwards would lift the box only about
                     // 0.05 before it fell back. Without it the box rises about 1 in the second,
                     // well past the 0.5 asked for.
                     s.rb.useGravity = false;
                     s.rb.SetVelocity(Vector3(0, 1, 0));
                 }, 0.5f},
        WakeCase{"HitByAFallingBody",
                 [](RestingBox& s) {
                     // The ball's underside starts at 2.7 and the box's top is at 1.0, so it lands
                     // after about 0.6 seconds, within the time measured. At x 0.45 it strikes
                     // near the edge of the box.
                     SceneObject& ball = Object(s.world, "Ball", Vector3(0.45f, 3, 0));
                     AddSphere(ball, 0.3f);
                     AddBody(ball, false).mass = 20;
                 },
                 0.02f},
        WakeCase{"PushedByAKinematicBody", [](RestingBox& s) {
                     // The pusher's face starts at x -1.5 and the box's at -0.5. At 0.04 per step
                     // they meet after about 25 steps, so the wake comes from the contact and not
                     // from adding the body.
                     SceneObject& pusher = Object(s.world, "Pusher", Vector3(-2, 0.5f, 0));
                     AddBox(pusher, Vector3::one);
                     Rigidbody& body = AddBody(pusher, true);
                     auto& hook = pusher.AddComponent<EachStepMove>();
                     hook.body = &body;
                 }, 0.3f}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

}  // namespace

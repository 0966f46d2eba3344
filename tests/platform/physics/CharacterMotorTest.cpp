/*
 * Drives a CharacterMotor over floors, walls, ramps and a crate and checks where it stands after a
 * number of fixed steps. Each test sets the direction and then steps the world; the motor turns
 * speed, gravity and contacts into a new position. The exception is Move, which shifts the motor
 * within the call. Expected distances follow from a speed of 4 and steps of 0.02 seconds.
 */
#include <gtest/gtest.h>

#include "fixtures/PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

// A 40 x 40 floor with its top at y = 0 and a motor standing on it: capsule of radius 0.5 and
// height 2 whose centre is 1 above the object's origin (the feet).
struct Ground {
    World world;
    SceneObject* player = nullptr;
    CharacterMotor* motor = nullptr;

    Ground() {
        AddBox(Object(world, "Floor", Vector3(0, -0.5f, 0)), Vector3(40, 1, 40));
        // Starts 0.02 above the floor, the height at which the tests expect the motor to rest, so
        // it doesn't have to settle first.
        player = &Object(world, "Player", Vector3(0, 0.02f, 0));
        motor = &player->AddComponent<CharacterMotor>();
        // Half of the height of 2, which puts the bottom of the capsule at the object's origin.
        motor->center = Vector3(0, 1, 0);
        motor->speed = 4;
    }
    Vector3 position() const { return player->transform().position(); }
};

TEST(CharacterMotorTest, WalksAtItsSpeedAndStaysOnTheGround) {
    Ground g;
    g.motor->direction = Vector3::forward;
    g.world.StepFrames(50, kStep);  // one second
    EXPECT_NEAR(g.position().z, 4.0f, 1e-3f);
    EXPECT_NEAR(g.position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(g.position().y, 0.02f, 0.01f);
    EXPECT_TRUE(g.motor->isGrounded());
    EXPECT_NEAR(g.motor->velocity().z, 4.0f, 1e-3f);
}

TEST(CharacterMotorTest, DirectionLongerThanOneCountsAsOne) {
    Ground g;
    // Below length 1 the direction scales the speed: half of 4 gives 2 units in the second.
    g.motor->direction = Vector3(0, 0, 0.5f);
    g.world.StepFrames(50, kStep);
    EXPECT_NEAR(g.position().z, 2.0f, 1e-3f);
    g.motor->direction = Vector3(0, 0, 3);
    g.world.StepFrames(50, kStep);
    // 2 from before plus 4 at full speed. Without the limit on length the second leg would add 12.
    EXPECT_NEAR(g.position().z, 6.0f, 1e-3f);
}

TEST(CharacterMotorTest, TurnsTowardItsDirection) {
    Ground g;
    g.motor->direction = Vector3::right;
    g.motor->turnSpeed = 180;
    g.world.Step(kStep);
    // One step of 0.02 seconds at 180 degrees a second.
    EXPECT_NEAR(Quaternion::Angle(g.player->transform().rotation(), Quaternion::identity), 3.6f, 0.01f);
    // 31 steps would allow 111.6 degrees, more than the 90 needed, so this also shows that the
    // turn stops at its target.
    g.world.StepFrames(30, kStep);
    EXPECT_NEAR(Quaternion::Angle(g.player->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0, 0.01f);
}

TEST(CharacterMotorTest, SlidesAlongAWallItWalksInto) {
    Ground g;
    AddBox(Object(g.world, "Wall", Vector3(0, 1, 3)), Vector3(20, 2, 1));  // its face at z = 2.5
    g.motor->direction = Vector3(1, 0, 1).normalized();
    g.world.StepFrames(100, kStep);
    EXPECT_NEAR(g.position().z, 2.0f, 0.05f);  // the capsule's radius and skin off the face
    EXPECT_LT(g.position().z, 2.0f - 0.01f);
    // The sideways part of the speed is 4 * 0.707, about 2.8, or 5.7 units in the two seconds. The
    // bound leaves room for loss at the wall.
    EXPECT_GT(g.position().x, 3.5f);            // kept moving along the wall
    EXPECT_NEAR(g.position().y, 0.02f, 0.01f);  // not lifted up the wall's face
}

TEST(CharacterMotorTest, FallsOntoTheGround) {
    Ground g;
    g.player->transform().SetPosition(Vector3(0, 3, 0));
    g.world.Step(kStep);
    EXPECT_FALSE(g.motor->isGrounded());
    // Falling 3 units takes about 0.8 seconds, and 60 steps are 1.2.
    g.world.StepFrames(60, kStep);
    EXPECT_TRUE(g.motor->isGrounded());
    EXPECT_NEAR(g.position().y, 0.02f, 0.01f);
}

TEST(CharacterMotorTest, ClimbsAGentleSlopeButNotASteepOne) {
    for (float angle : {20.0f, 60.0f}) {
        Ground g;
        SceneObject& ramp = Object(g.world, "Ramp", Vector3(0, 0, 6));
        ramp.transform().SetRotation(Quaternion::Euler(-angle, 0, 0));  // rises toward +z
        AddBox(ramp, Vector3(10, 0.2f, 12));
        g.motor->direction = Vector3::forward;
        g.world.StepFrames(100, kStep);
        // Only separates the two cases of 20 and 60 degrees. At 20 the motor walks about 2 units
        // up the ramp within 8 units of travel, a rise of about 0.7.
        if (angle < 45) {
            EXPECT_GT(g.position().y, 0.5f) << angle;
        } else {
            EXPECT_LT(g.position().y, 0.1f) << angle;
            EXPECT_LT(g.position().z, 6.0f) << angle;  // the ramp leaves the floor at z = 6
        }
    }
}

TEST(CharacterMotorTest, SwitchedOffItNeitherMovesNorCollides) {
    Ground g;
    g.motor->direction = Vector3::forward;
    g.motor->SetEnabled(false);
    g.world.StepFrames(10, kStep);
    // Compared exactly: a disabled motor must not even settle or fall.
    EXPECT_EQ(g.position(), Vector3(0, 0.02f, 0));
    // The ray runs at y = 1 through the middle of the capsule and above the floor, so the motor is
    // all it could hit.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 1, -5), Vector3::forward, 10.0f));
    g.motor->SetEnabled(true);
    // No step lies between, so the capsule has to be back as soon as the motor is enabled.
    EXPECT_TRUE(Physics::Raycast(Vector3(0, 1, -5), Vector3::forward, 10.0f));
    g.world.StepFrames(10, kStep);
    EXPECT_GT(g.position().z, 0.5f);
}

TEST(CharacterMotorTest, PushesDynamicBodiesInsteadOfStoppingAtThem) {
    Ground g;
    // Its near face is at z = 1.5, right in the motor's way.
    SceneObject& crate = Object(g.world, "Crate", Vector3(0, 0.5f, 2));
    AddBox(crate, Vector3::one);
    AddBody(crate, false);
    g.motor->direction = Vector3::forward;
    g.world.StepFrames(50, kStep);
    // The full distance of one second: the crate must not slow the motor down.
    EXPECT_NEAR(g.position().z, 4.0f, 1e-3f);
    EXPECT_GT(crate.transform().position().z, 4.0f);
}

TEST(CharacterMotorTest, MoveSlidesAtOnce) {
    Ground g;
    AddBox(Object(g.world, "Wall", Vector3(0, 1, 3)), Vector3(20, 2, 1));
    g.world.Step(kStep);
    // The argument is a displacement, not a speed. Its end at z = 10 lies beyond the wall, so the
    // way there has to be swept, and the motor stops at the face at 2.5 less its radius.
    g.motor->Move(Vector3(0, 0, 10));
    EXPECT_NEAR(g.position().z, 2.0f, 0.05f);
}

}  // namespace

/*
 * Checks the path from a finger on the stick to a moving character: DualStickAnimator reads the
 * joystick, sets the motor's direction and writes the tilt to the animator's "Speed" parameter.
 * StickScene supplies the stick and the simulated touches, and ui.Step() advances the frames in
 * which this happens.
 */
#include <gtest/gtest.h>

#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/touch/DualStickAnimator.h"
#include "fixtures/StickScene.h"

using namespace platform;

namespace {

constexpr float kFrame = 0.02f;  // one physics step per frame

class DualStickAnimatorTest : public ::testing::Test, public platform::testing::StickScene {
protected:
    SceneObject& player = world.CreateObject("Player");
    CharacterMotor& motor = player.AddComponent<CharacterMotor>();
    Animator& animator = player.AddComponent<Animator>();
    DualStickAnimator* link = nullptr;

    // The link is added last, when the motor and the animator it looks up on its object already
    // exist. Gravity is off so that the measured velocity comes from the stick alone.
    DualStickAnimatorTest() {
        ui.frameSeconds = kFrame;
        motor.useGravity = false;
        motor.speed = 4;
        auto controller = std::make_shared<AnimatorController>();
        controller->AddFloat("Speed");
        controller->AddState("Move");
        animator.SetRuntimeAnimatorController(controller);
        link = &player.AddComponent<DualStickAnimator>();
        link->joystick = stick;
    }
};

TEST_F(DualStickAnimatorTest, FullTiltDrivesTheMotorAtItsSpeed) {
    EXPECT_EQ(link->motor.get(), &motor);  // found on the same object
    EXPECT_EQ(link->animator.get(), &animator);
    ui.Touch(0, centre + Vector2(0, 150));  // beyond the rim: full tilt forward
    ui.Step(50);                             // one second of steps at full tilt
    EXPECT_EQ(motor.direction, Vector3(0, 0, 1));
    EXPECT_NEAR(motor.velocity().magnitude(), 4, 1e-3);
    // 50 steps of 0.02 s at speed 4 cover about 4 units; the tolerance leaves room for the start.
    EXPECT_NEAR(player.transform().position().z, 4, 0.1);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 1);

    ui.Touch(0, centre + Vector2(50, 0));  // half tilt to the right
    ui.Step(1);
    // 50 of a radius of 100 is a tilt of 0.5, and 0.5 times the speed of 4 gives 2.
    EXPECT_NEAR(motor.velocity().magnitude(), 2, 1e-3);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0.5f);

    ui.Lift(0).Step(1);
    EXPECT_EQ(motor.direction, Vector3::zero);
    EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 0);
}

TEST_F(DualStickAnimatorTest, ClearingActivateStopsDrivingTheCharacter) {
    ui.Touch(0, centre + Vector2(100, 0));
    ui.Step(2);
    link->activate = false;
    animator.SetFloat("Speed", 0);  // as the shop does when it takes control away
    // These steps let the motion end before the position is sampled, so the next comparison can be
    // exact.
    ui.Step(5);
    Vector3 stopped = player.transform().position();
    ui.Step(5);
    EXPECT_EQ(player.transform().position(), stopped);
    EXPECT_EQ(animator.GetFloat("Speed"), 0);  // left alone while inactive

    link->activate = true;
    // The finger has been down all along, so driving resumes without a new touch.
    ui.Step(5);
    EXPECT_GT(player.transform().position().x, stopped.x + 0.1f);
}

TEST_F(DualStickAnimatorTest, StickIsTurnedByTheYawOfTheReferenceObject) {
    SceneObject& camera = world.CreateObject("Camera");
    // Only the yaw may count: 90 degrees turn forward (0, 0, 1) into (1, 0, 0). If the pitch of 40
    // were applied too, y would not be zero.
    camera.transform().SetRotation(Quaternion::Euler(40, 90, 0));  // looking down, facing +x
    link->relativeTo = &camera;
    ui.Touch(0, centre + Vector2(0, 100));
    ui.Step(1);
    EXPECT_NEAR(motor.direction.x, 1, 1e-5);
    EXPECT_NEAR(motor.direction.y, 0, 1e-5);
    EXPECT_NEAR(motor.direction.z, 0, 1e-5);
}

}  // namespace

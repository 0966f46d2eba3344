/*
 * Checks the jump of a player with a physics body: the upward fall vector is held while the jump
 * lasts, then turns downward until the body lands. Jump is refused while jumping, off the ground
 * or during an action, and onJump counts the jumps that really start. The bodies first settle for
 * 0.3 s where a jump needs ground under them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tillora/player/fixtures/BodyWorld.h"

namespace Tillora {
namespace {

TEST(PlayerCharacterJumpTest, AJumpRisesForItsDurationThenFallsBackAndLands) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0}, true);
    PlayerCharacterJump& jump = *player.Jumping();
    int jumps = 0;
    jump.onJump += [&jumps] { ++jumps; };
    w.Run(0.3f);
    ASSERT_TRUE(player.IsGrounded());

    jump.Jump();
    EXPECT_EQ(jumps, 1);
    EXPECT_TRUE(player.IsJumping());
    EXPECT_EQ(player.fall_vect, platform::Vector3(0, 10, 0));
    w.Run(0.1f);
    EXPECT_EQ(player.fall_vect, platform::Vector3(0, 10, 0)) << "held while the jump lasts";
    jump.Jump();
    EXPECT_EQ(jumps, 1) << "no second jump while jumping";

    float top = 0;
    bool refused_in_air = false;
    // 150 steps of 0.02 s cover 3 s, enough for rise and landing; small steps catch the highest
    // point and the moment in the air after the jump has ended.
    for (int i = 0; i < 150; ++i) {
        w.Run(0.02f);
        top = std::max(top, player.transform().position().y);
        if (!player.IsJumping() && !player.IsGrounded() && !refused_in_air) {
            jump.Jump();
            refused_in_air = jumps == 1;
        }
    }
    EXPECT_TRUE(refused_in_air) << "no jump off the ground";
    // 10 u/s for 0.2 s, then 0.25 s of the fall vector turning to 0, the velocity lagging behind.
    EXPECT_GT(top, 1.5f);
    // The upper bound is 10 * 0.2 = 2 for the held part plus 10 * 0.25 / 2 = 1.25 for the fading
    // part.
    EXPECT_LT(top, 3.25f);
    EXPECT_TRUE(player.IsGrounded()) << "landed";
    EXPECT_NEAR(player.transform().position().y, 0, 0.05f);
    EXPECT_LT(player.fall_vect.y, 0) << "the fall vector turned downward";

    jump.Jump();
    EXPECT_EQ(jumps, 2) << "grounded again: jumps";
}

TEST(PlayerCharacterJumpTest, NoJumpDuringAnAction) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0}, true);
    w.Run(0.3f);
    player.SetDoingAction(true);
    player.Jumping()->Jump();
    EXPECT_FALSE(player.IsJumping());
}

TEST(PlayerCharacterJumpTest, DuringAnActionTheBodyDoesNotFallEvenInTheAir) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 3, 0});
    // The flag is set directly and has no timer, so it holds until it is cleared below.
    player.SetDoingAction(true);
    w.Run(0.5f);
    EXPECT_NEAR(player.transform().position().y, 3, 0.01f);
    player.SetDoingAction(false);
    w.Run(2);
    EXPECT_NEAR(player.transform().position().y, 0, 0.05f);
}

}  // namespace
}  // namespace Tillora

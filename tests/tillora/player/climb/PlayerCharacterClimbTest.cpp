/*
 * Puts a climber on a ladder and checks the whole climb: which side it is placed on, how keys and
 * floor clicks move it, and what ends it, namely the top, the ground, the jump key or the loss of
 * the ladder. A climb starts through the ladder's Selectable or by calling Climb directly, and
 * takes normal movement away from the body until it ends. Keys reach the climber through a
 * controls object, whose player id has to match the body's. Heights follow from a climbing speed
 * of 2 units per second.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/input/InputDriver.h"
#include "tests/tillora/player/fixtures/FieldWorld.h"
#include "tests/tillora/player/fixtures/OrdersFakes.h"
#include "tillora/player/climb/PlayerCharacterClimb.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/world/props/Ladder.h"

namespace Tillora {
namespace {

using platform::Vector3;

constexpr int kKeyW = 119;
constexpr int kKeyS = 115;
constexpr int kKeyJump = 306;

// A combat part whose Kill makes the player dead.
class MortalCombat : public fixtures::CountingCombat {
public:
    bool dead = false;
    bool IsDead() const override { return dead; }
    // Kill only sets the flag, so the body stays in the world and its height can still be measured
    // after death.
    void Kill() override { dead = true; }
};

// A ladder 6 high at the origin facing +z, a landing behind it with its top at 6, keyboard
// controls for `controls_id`, and climbers that come from its front.
struct LadderField {
    fixtures::FieldWorld w;
    // Both point into the world held by w, and must not be used once the ladder object has been
    // destroyed.
    Ladder* ladder = nullptr;
    Selectable* select = nullptr;

    explicit LadderField(int controls_id = 0) {
        w.Start();
        platform::SceneObject& landing = w.g.world.CreateObject("Landing");
        // Centred at 5.5 and 1 high, so the top is at 6. In z it spans -3.3 to -0.7, which leaves
        // the ladder at z = 0 free and still catches a climber who comes over the top at z = -1.
        landing.transform().SetPosition({0, 5.5f, -2});
        landing.AddComponent<platform::BoxCollider>().size = {2, 1, 2.6f};
        platform::SceneObject& o = w.g.world.CreateObject("Ladder");
        auto& box = o.AddComponent<platform::BoxCollider>();
        // A trigger does not block bodies. With its centre at 3 and a height of 6, the box reaches
        // from the floor to y = 6.
        box.isTrigger = true;
        box.center = {0, 3, 0};
        box.size = {0.6f, 6, 0.2f};
        select = &o.AddComponent<Selectable>();
        ladder = &o.AddComponent<Ladder>();
        // The z part points over the ladder from the climber's side: from z = 0.5 it leads to 0.5
        // - 1.5 = -1, above the landing. The y part lifts the climber by 0.5 so that it drops onto
        // the landing from above.
        ladder->top_jump_offset = {0, 0.5f, 1.5f};
        platform::SceneObject& keys = w.g.world.CreateObject("Controls");
        // The object stays inactive until the id is set, so the controls first become active with
        // the right player id.
        keys.SetActive(false);
        keys.AddComponent<PlayerControls>().player_id = controls_id;
        keys.SetActive(true);
    }

    // Adds the combat and climb parts while the body is being set up and returns the climb part;
    // Body leads back from it to the character. An id other than the field's controls_id gives a
    // climber that the keys do not move.
    PlayerCharacterClimb& Climber(const Vector3& pos, int player_id = 0) {
        PlayerCharacter& p = w.Player(pos, [player_id](PlayerCharacter& body) {
            body.player_id = player_id;
            body.gameObject().AddComponent<MortalCombat>();
            body.gameObject().AddComponent<PlayerCharacterClimb>();
        });
        return *p.GetComponent<PlayerCharacterClimb>();
    }
    PlayerCharacter& Body(PlayerCharacterClimb& climb) const { return *climb.character; }
    Vector3 Pos(PlayerCharacterClimb& climb) const { return climb.transform().position(); }
    platform::InputDriver& Keys() { return platform::InputDriver::Of(w.g.world); }

    // Runs frames until the climb ends, for at most `seconds`.
    void RunWhileClimbing(PlayerCharacterClimb& climb, float seconds) {
        // Gives up quietly when the time runs out, so callers have to check IsClimbing afterwards.
        for (float t = 0; t < seconds && climb.IsClimbing(); t += 0.02f) w.Run(0.02f);
    }
};

TEST(PlayerCharacterClimb, ClimbsToTheTopAndJumpsOffOntoTheLanding) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    f.select->Use(f.Body(climb), {0, 0, 0});
    ASSERT_TRUE(climb.IsClimbing());
    EXPECT_TRUE(f.Body(climb).IsClimbing());
    EXPECT_FALSE(f.Body(climb).IsMovementEnabled());
    EXPECT_NEAR(f.Pos(climb).z, 0.5f, 0.001f) << "held climb_offset in front of the ladder";

    f.Keys().HoldKey(kKeyW);
    f.w.Run(1);
    EXPECT_TRUE(climb.IsMoving());
    EXPECT_TRUE(f.Body(climb).IsMoving());
    EXPECT_NEAR(f.Pos(climb).y, 2, 0.1f) << "2 per second";
    EXPECT_NEAR(f.Pos(climb).z, 0.5f, 0.001f);

    // About 4 of the 6 units are left, some 2 seconds of climbing, so the limit of 4 seconds
    // leaves room. The key stays down until the climb has ended by itself.
    f.RunWhileClimbing(climb, 4);
    f.Keys().ReleaseKey(kKeyW);
    ASSERT_FALSE(climb.IsClimbing());
    EXPECT_TRUE(f.Body(climb).IsMovementEnabled());
    EXPECT_GT(f.Pos(climb).y, 6.4f) << "over the top, raised by the jump";
    EXPECT_NEAR(f.Pos(climb).z, -1, 0.05f) << "the offset's z carried it over the ladder";
    f.w.Run(1);
    EXPECT_NEAR(f.Pos(climb).y, 6, 0.1f) << "standing on the landing";
}

// Which side of the ladder a climber coming from the front is put on.
struct SideCase {
    const char* name;
    bool front_blocked, back_blocked;
    // Expected z after mounting. Its sign also gives the expected facing: at 0.5 the climber looks
    // along -z, at -0.5 along +z.
    float z;
};
// Lets a failing case print its name.
std::ostream& operator<<(std::ostream& os, const SideCase& c) { return os << c.name; }

class ClimbSide : public testing::TestWithParam<SideCase> {};

TEST_P(ClimbSide, PutsTheClimberOnAnOpenSide) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    // No frame runs between setting the flags and the checks, so Climb itself picks the side and
    // places and turns the body.
    f.ladder->front_blocked = GetParam().front_blocked;
    f.ladder->back_blocked = GetParam().back_blocked;
    climb.Climb(f.ladder);
    ASSERT_TRUE(climb.IsClimbing());
    EXPECT_NEAR(f.Pos(climb).z, GetParam().z, 0.001f);
    EXPECT_NEAR(climb.transform().forward().z, GetParam().z > 0 ? -1 : 1, 0.001f) << "facing the ladder";
}

// With both sides blocked the climber is still taken, on the side it came from, just as when both
// are open.
INSTANTIATE_TEST_SUITE_P(PlayerCharacterClimb, ClimbSide,
                         testing::Values(SideCase{"Open", false, false, 0.5f}, SideCase{"FrontBlocked", true, false, -0.5f},
                                         SideCase{"BothBlocked", true, true, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerCharacterClimb, TheJumpKeyEndsAClimbOnlyAfterHalfASecondAndALadderIsNotTakenAgainAtOnce) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    f.select->Use(f.Body(climb), {0, 0, 0});
    ASSERT_TRUE(climb.IsClimbing());
    // This tap falls at the very start of the climb and is ignored. The next one comes 0.6 seconds
    // in, past the half second, and lets go.
    f.Keys().TapKey(kKeyJump);
    f.w.Run(0.1f);
    EXPECT_TRUE(climb.IsClimbing()) << "within half a second of the start";
    f.w.Run(0.5f);
    f.Keys().TapKey(kKeyJump);
    f.w.Run(0.1f);
    EXPECT_FALSE(climb.IsClimbing());

    // At most 0.1 seconds have passed since the climber let go, so this use is refused. Another
    // 0.5 seconds completes the wait, and the same call then works.
    f.select->Use(f.Body(climb), {0, 0, 0});
    EXPECT_FALSE(climb.IsClimbing()) << "used again within half a second of leaving";
    f.w.Run(0.5f);
    f.select->Use(f.Body(climb), {0, 0, 0});
    EXPECT_TRUE(climb.IsClimbing());
}

TEST(PlayerCharacterClimb, ClimbingDownOntoTheGroundEndsTheClimbButStandingOnItDoesNot) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    f.select->Use(f.Body(climb), {0, 0, 0});
    // Ground contact alone must not end the climb, or one started from the floor would be over at
    // once. It takes the down key as well.
    f.w.Run(0.5f);
    EXPECT_TRUE(climb.IsClimbing()) << "still on the ground, not moving";
    f.Keys().HoldKey(kKeyS);
    f.RunWhileClimbing(climb, 1);
    f.Keys().ReleaseKey(kKeyS);
    EXPECT_FALSE(climb.IsClimbing());
    EXPECT_NEAR(f.Pos(climb).y, 0, 0.1f);
    // Leaving at the bottom adds no jump offset: z stays at the 0.5 it had on the ladder.
    EXPECT_NEAR(f.Pos(climb).z, 0.5f, 0.05f) << "ends where it stands";
}

TEST(PlayerCharacterClimb, AFloorClickAimsAMetrePastItsHeightAndTheClimberStaysOnTheLadderThere) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    f.select->Use(f.Body(climb), {0, 0, 0});
    // The click is above the climber, so the aim is 3 + 1 = 4; the click's x and z do not pull it
    // off the ladder. At 2 per second the way takes 2 seconds, and the 3 that are run show it
    // stopping there and holding on.
    climb.OnClickFloor({4, 3, 4});
    EXPECT_FLOAT_EQ(climb.auto_move_height, 4);
    f.w.Run(3);
    EXPECT_TRUE(climb.IsClimbing());
    EXPECT_NEAR(f.Pos(climb).y, 4, 0.1f);
    EXPECT_FALSE(climb.IsMoving());

    // The climber is now near 4, so a click at 2 lies below it and the extra metre goes downward:
    // 2 - 1 = 1. A click at its own height adds nothing.
    climb.OnClickFloor({4, 2, 4});
    EXPECT_FLOAT_EQ(climb.auto_move_height, 1);
    climb.OnClickFloor({4, f.Pos(climb).y, 4});
    EXPECT_FLOAT_EQ(climb.auto_move_height, f.Pos(climb).y) << "a click level with the climber";
}

TEST(PlayerCharacterClimb, AClimberFollowsItsOwnPlayersControlsAndStaysStillWhilePausedOrDead) {
    // Controls and climber both get id 1, so the keys must be matched by player id and not simply
    // taken from player 0.
    LadderField f(1);
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f}, 1);
    f.w.Run(0.6f);
    climb.Climb(f.ladder);
    // The key is held to the end of the test, so only the pause and then death can be what keeps
    // the climber at a height of 1.
    f.Keys().HoldKey(kKeyW);
    f.w.Run(0.5f);
    EXPECT_NEAR(f.Pos(climb).y, 1, 0.1f) << "player 1 climbs under player 1's keys";

    f.w.g.Game().Pause();
    f.w.Run(0.5f);
    EXPECT_NEAR(f.Pos(climb).y, 1, 0.1f) << "paused";
    f.w.g.Game().Unpause();
    // Killed before a frame runs after Unpause, so the climber has no chance to rise in between.
    f.Body(climb).Kill();
    f.w.Run(0.5f);
    EXPECT_NEAR(f.Pos(climb).y, 1, 0.1f) << "dead";
}

TEST(PlayerCharacterClimb, ALadderThatGoesEndsTheClimb) {
    LadderField f;
    PlayerCharacterClimb& climb = f.Climber({0, 0, 1.5f});
    f.w.Run(0.6f);
    climb.Climb(f.ladder);
    // No key is pressed and the climber is not told. Within the next frames it has to notice the
    // loss itself and give the body its movement back, or the player would stay stuck in the air.
    f.w.g.world.Destroy(f.ladder->gameObject());
    f.w.Run(0.1f);
    EXPECT_FALSE(climb.IsClimbing());
    EXPECT_TRUE(f.Body(climb).IsMovementEnabled());
}

}  // namespace
}  // namespace Tillora

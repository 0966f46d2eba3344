/*
 * Checks how a player's body moves in a physics world: ordered walks on flat ground, ramps,
 * against walls and along a navigation mesh, and movement from input. A walk starts with MoveTo; a
 * test that wants an object used at the end then sets auto_move_select, and the world's steps
 * carry the body until it arrives, gets stuck or loses its target. Other tests hand a
 * PlayerMoveInput straight to WantedVelocity, WantedFacing or MovePhysics, which needs no controls
 * in the scene. The last one goes the whole way from a held key to a moving body.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

#include "platform/input/InputDriver.h"
#include "tests/tillora/player/fixtures/BodyWorld.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// Distance over the ground only: height is dropped, so a body resting slightly above or below its
// goal still counts as arrived.
float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST(PlayerCharacterMoveTest, AWalkOnFlatGroundArrivesAndStops) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    EXPECT_TRUE(player.IsGrounded());

    player.MoveTo({5, 0, 2});
    w.Run(0.02f);
    EXPECT_EQ(player.GetMove(), Vector3::zero) << "the first 0.02 s of a walk wants no velocity";
    // The way is about 5.4 units long (5 along x, 2 along z), some 1.35 s at 4 units per second.
    // After 1 s the walk is still going on; after 3 more it is over.
    w.Run(1.0f);
    EXPECT_TRUE(player.IsMoving());
    EXPECT_NEAR(player.GetMove().magnitude(), 4, 0.4f) << "walks at move_speed";
    w.Run(3);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_LT(Flat(player.transform().position(), {5, 0, 2}), 0.3f);
    EXPECT_NEAR(player.transform().position().y, 0, 0.05f);
    EXPECT_GT(Vector3::Dot(player.GetFacing(), Vector3(5, 0, 2).normalized()), 0.99f) << "faces where it walked";
    EXPECT_GT(Vector3::Dot(player.transform().forward(), player.GetFacing()), 0.99f) << "and the body has turned";

    // Without controls in the scene there is no input: the body stays where the walk left it.
    Vector3 rest = player.transform().position();
    w.Run(1);
    EXPECT_LT(Flat(player.transform().position(), rest), 0.05f);
    EXPECT_FALSE(player.IsMoving());
}

struct SlopeCase {
    float degrees;
    bool climbs;
    friend void PrintTo(const SlopeCase& c, std::ostream* os) { *os << c.degrees << "deg"; }
};

class PlayerCharacterSlopeTest : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(PlayerCharacterSlopeTest, ARampIsWalkedUpOnlyUpToTheSlopeLimit) {
    const SlopeCase c = GetParam();
    fixtures::BodyWorld w;
    w.Ramp(c.degrees, 1);
    PlayerCharacter& player = w.Player({-1, 0, 0});
    w.Run(0.3f);
    // The goal lies 8 past the ramp's foot at x = 1, so its height is 8 times the tangent of the
    // angle: about 4.6 at 30 degrees.
    player.MoveTo({9, 8 * std::tan(c.degrees * 3.14159265f / 180), 0});   // on the ramp's surface
    float top = 0;
    bool grounded_on_ramp = false;
    float speed_on_ramp = 0;
    for (int i = 0; i < 100; ++i) {
        w.Run(0.02f);
        Vector3 pos = player.transform().position();
        top = std::max(top, pos.y);
        // Only samples well up the ramp count. Without these bounds the flat approach would set
        // grounded_on_ramp even for a ramp that is too steep.
        if (pos.x > 2.5f && pos.y > 0.5f && player.IsGrounded()) {
            grounded_on_ramp = true;
            speed_on_ramp = std::max(speed_on_ramp, player.GetMove().magnitude());
            EXPECT_GT(player.GetMove().y, 0) << "the velocity follows the slope";
        }
    }
    if (c.climbs) {
        EXPECT_GT(top, 1.5f);
        EXPECT_TRUE(grounded_on_ramp);
        EXPECT_NEAR(speed_on_ramp, 4, 0.4f) << "full speed along the slope";
    } else {
        EXPECT_LT(top, 0.5f) << "too steep to count as ground: the body falls back";
        EXPECT_FALSE(grounded_on_ramp);
    }
}

// The limit is held between 40 and 50 degrees, not to an exact angle.
INSTANTIATE_TEST_SUITE_P(Slopes, PlayerCharacterSlopeTest,
                         ::testing::Values(SlopeCase{30, true}, SlopeCase{40, true}, SlopeCase{50, false}));

// A selectable that counts its uses.
struct Target {
    Selectable* select;
    int uses = 0;
};

// The listener keeps a reference to uses, so the caller's counter must live as long as the target
// can still be used.
Selectable& MakeSelectable(fixtures::BodyWorld& w, const Vector3& pos, int& uses) {
    platform::SceneObject& o = w.world.CreateObject("Target");
    o.transform().SetPosition(pos);
    Selectable& s = o.AddComponent<Selectable>();
    s.use_range = 1;
    s.onUse.AddListener([&uses](PlayerCharacterServices&) { ++uses; });
    return s;
}

TEST(PlayerCharacterMoveTest, AWalkAgainstAWallEndsAsStuckAndKeepsItsTarget) {
    fixtures::BodyWorld w;
    // The wall is 1 thick around x = 3, so its near face is at x = 2.5, and it reaches from z = -4
    // to z = 4, across the straight way to the target.
    w.Box("Wall", {3, 1, 0}, {1, 2, 8});
    int uses = 0;
    Selectable& target = MakeSelectable(w, {6, 0, 0}, uses);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    player.MoveTo({6, 0, 0});
    player.auto_move_select = &target;
    // 0.8 s at 4 units per second would cover 3.2 units, more than the way to the wall. The body
    // is thus already held up, yet the walk must not be given up so soon.
    w.Run(0.8f);
    EXPECT_TRUE(player.IsAutoMove()) << "not stuck within the first second";
    w.Run(2);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_LT(player.transform().position().x, 2.5f) << "the wall stops the body";
    EXPECT_EQ(player.GetAutoSelectTarget(), &target) << "the stuck test keeps the use target";
    EXPECT_EQ(uses, 0);
}

TEST(PlayerCharacterMoveTest, AWalkAlongTheNavigationMeshGoesRoundTheWallAndUsesTheTarget) {
    fixtures::BodyWorld w;
    w.Box("Wall", {3, 1, 0}, {1, 2, 8});
    // The mesh is baked after the wall is placed, so that the wall is part of it, and before the
    // walk that needs it.
    w.BakeNavMesh();
    int uses = 0;
    Selectable& target = MakeSelectable(w, {6, 0, 0}, uses);
    PlayerCharacter& player = w.Player({0, 0, 0}, [](PlayerCharacter& p) { p.use_navmesh = true; });
    w.Run(0.3f);
    player.MoveTo({6, 0, 0});
    player.auto_move_select = &target;
    EXPECT_TRUE(player.path_found);
    EXPECT_GE(player.nav_paths.size(), 3u) << "the path turns round the wall";
    // Round one end of the wall the way is roughly 4.7 + 1 + 4.7 = 10.4 units, under 3 s at
    // walking speed. The remaining time would show a second use.
    w.Run(8);
    EXPECT_EQ(uses, 1);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(player.GetAutoSelectTarget(), nullptr);
    EXPECT_LT(Flat(player.transform().position(), {6, 0, 0}), 1.05f) << "within the use range of the target";
}

TEST(PlayerCharacterMoveTest, ADestroyedUseTargetEndsTheWalkWithoutAUse) {
    fixtures::BodyWorld w;
    int uses = 0;
    Selectable& target = MakeSelectable(w, {3, 0, 0}, uses);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    player.MoveTo({3, 0, 0});
    player.auto_move_select = &target;
    // The target is 3 units away, about 0.75 s, so after 0.2 s the walk is still on its way when
    // the target disappears.
    w.Run(0.2f);
    w.world.Destroy(target.gameObject());
    w.Run(3);
    EXPECT_EQ(uses, 0);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(player.GetAutoSelectTarget(), nullptr);
}

TEST(PlayerCharacterMoveTest, AMovingInteractTargetIsFollowed) {
    fixtures::BodyWorld w;
    int uses = 0;
    Selectable& target = MakeSelectable(w, {4, 0, 0}, uses);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    player.MoveTo({4, 0, 0});
    player.auto_move_select = &target;
    w.Run(0.1f);
    target.transform().SetPosition({4, 0, 1.5f});
    // Two steps of 0.02 s are enough for the walk to take over the target's new position as its
    // own goal.
    w.Run(0.04f);
    EXPECT_EQ(player.GetAutoMoveTarget(), Vector3(4, 0, 1.5f));
    w.Run(3);
    EXPECT_EQ(uses, 1);
}

// Attributes that report one speed bonus total.
class SpeedBonus : public PlayerAttributeServices {
public:
    // The object is registered for player 0 exactly as long as it lives. Copying is ruled out
    // because the registry is given this very object, and a copy would ask for its removal without
    // having been added.
    explicit SpeedBonus(float total) : total(total) { PlayerAttributes().Add(0, *this); }
    ~SpeedBonus() override { PlayerAttributes().Remove(*this); }
    SpeedBonus(const SpeedBonus&) = delete;
    SpeedBonus& operator=(const SpeedBonus&) = delete;

    float total;
    float AttributeValue(AttributeType) const override { return 0; }
    void AddAttribute(AttributeType, float) override {}
    float BonusEffectTotal(BonusType type) const override { return type == BonusType::SpeedBoost ? total : 0; }
};

TEST(PlayerCharacterMoveTest, ASpeedPenaltyBeyondTheWholeSpeedStopsTheBodyInsteadOfReversingIt) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    {
        // The inner block ends the boost before the penalty is registered, so the two never add
        // up. Walking speed is 4: 4 * (1 + 0.5) = 6.
        SpeedBonus boost(0.5f);
        EXPECT_FLOAT_EQ(player.GetMoveSpeed(), 6);
    }
    SpeedBonus penalty(-2);
    // 4 * (1 - 2) would be -4, a walk backwards; the speed is held at 0 instead.
    EXPECT_FLOAT_EQ(player.GetMoveSpeed(), 0);
    w.Run(0.3f);
    player.MoveTo({4, 0, 0});
    w.Run(1);
    EXPECT_NEAR(player.transform().position().x, 0, 0.05f);
}

TEST(PlayerCharacterMoveTest, InputTurnsWithTheCameraAndTheRightStickTurnsOnlyPastHalf) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    PlayerMoveInput input;
    input.move = {0, 0, 1};
    // A quarter turn about the up axis takes forward, +z, to +x, so the wanted velocity is 4 along
    // x and nothing along z.
    input.camera_yaw = platform::Quaternion::AngleAxis(90, Vector3::up);
    Vector3 wanted = player.WantedVelocity(input, PlayerCharacter::kPhysicsStep);
    EXPECT_NEAR(wanted.x, 4, 0.01f);
    EXPECT_NEAR(wanted.z, 0, 0.01f);

    input = {};
    input.gamepad = true;
    // The stick counts from past 0.5: 0.4 leaves the facing alone and 0.6 gives a full unit
    // direction, not one scaled by the stick. While the camera rotates freely, the same 0.6 gives
    // no facing.
    input.freelook = {0.4f, 0};
    EXPECT_EQ(player.WantedFacing(input), Vector3::zero) << "a standing body keeps its facing";
    input.freelook = {0.6f, 0};
    EXPECT_NEAR(player.WantedFacing(input).x, 1, 0.001f);
    input.camera_free_rotation = true;
    EXPECT_EQ(player.WantedFacing(input), Vector3::zero);

    player.DisableControls();
    input = {};
    input.move = {1, 0, 0};
    EXPECT_EQ(player.WantedVelocity(input, PlayerCharacter::kPhysicsStep), Vector3::zero);
}

TEST(PlayerCharacterMoveTest, MovementInputEndsAWalkAndForgetsItsTargets) {
    fixtures::BodyWorld w;
    int uses = 0;
    Selectable& target = MakeSelectable(w, {5, 0, 0}, uses);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.3f);
    player.MoveTo({5, 0, 0});
    player.auto_move_select = &target;
    PlayerMoveInput input;
    // Only this flag is set and no direction is given, so the flag alone must be enough to end the
    // walk and drop its use target.
    input.controls_moving = true;
    player.MovePhysics(input, PlayerCharacter::kPhysicsStep);
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(player.GetAutoSelectTarget(), nullptr);
}

TEST(PlayerCharacterMoveTest, FacingTowardAPointTooCloseChangesNothing) {
    fixtures::BodyWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    Vector3 before = player.GetFacing();
    // Height does not count: the point is 3 up but only 0.005 away over the ground, too little for
    // a direction. From {2, 3, 0} the height is dropped as well, which leaves exactly +x.
    player.FaceTorward({0.005f, 3, 0});
    EXPECT_EQ(player.GetFacing(), before);
    player.FaceTorward({2, 3, 0});
    EXPECT_EQ(player.GetFacing(), Vector3(1, 0, 0));
}

}  // namespace
}  // namespace Tillora

namespace Tillora {
namespace {

TEST(PlayerCharacterInputTest, HeldKeysOfThePlayersOwnControlsWalkTheBodyAndEndAWalk) {
    fixtures::BodyWorld w;
    platform::SceneObject& keys = w.world.CreateObject("Controls");
    // The object stays inactive until player_id is set, so the controls are switched on already
    // belonging to player 1.
    keys.SetActive(false);
    keys.AddComponent<PlayerControls>().player_id = 1;
    keys.SetActive(true);
    PlayerCharacter& other = w.Player({0, 0, -4});                                     // player 0: no controls
    PlayerCharacter& player = w.Player({0, 0, 4}, [](PlayerCharacter& p) { p.player_id = 1; });
    w.Run(0.3f);
    player.MoveTo({-5, 0, 4});
    platform::InputDriver::Of(w.world).HoldKey(119);   // W: forward, +z without a camera
    w.Run(1);
    EXPECT_FALSE(player.IsAutoMove()) << "input takes over the walk";
    // From z = 4, one second at 4 units per second leads towards z = 8; 6.5 leaves room for
    // getting up to speed. An x near 0 shows that the walk towards -5 was dropped almost at once.
    EXPECT_GT(player.transform().position().z, 6.5f);
    EXPECT_NEAR(player.transform().position().x, 0, 0.1f);
    EXPECT_NEAR(other.transform().position().z, -4, 0.05f) << "the other player's controls are missing: no input";
}

}  // namespace
}  // namespace Tillora

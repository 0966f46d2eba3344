/*
 * These tests put a fence preview into a small physics world and check whether its spot may be
 * built on, how it snaps to the grid and the floor, and how it follows the pointer or the player.
 * Tests with a BuildWorld start it first, then add boxes on the floor layer or on layer 0, and
 * then ask the Buildable about its place. Frames run only where a result comes from the update,
 * such as the tint, the following and the hiding of the model.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "platform/physics/CapsuleCollider.h"
#include "tests/tillora/world/fixtures/BuildWorld.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// Compares by distance, so the three axes share one tolerance of 0.001. Returning an
// AssertionResult lets a failed EXPECT_TRUE print both vectors.
testing::AssertionResult Near(const Vector3& got, const Vector3& want) {
    if (Vector3::Distance(got, want) < 1e-3f) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << want.x
                                       << ", " << want.y << ", " << want.z << ")";
}

// Where a fence is previewed, what stands there, and whether it may be built.
struct PlacementCase {
    const char* name;
    // Given before snapping: {2.4, 0, 3.6} ends up in the cell at {2, 0, 4}, which is where the
    // scenery stands.
    Vector3 pointer;
    bool flat_floor;
    // Null in a row gives an empty function, so it is tested before the call.
    std::function<void(fixtures::BuildWorld&)> scenery;
    bool can;
    friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class BuildablePlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(BuildablePlacement, RefusesOverlapMissingFloorAndSlopesAndAcceptsTheGrid) {
    const PlacementCase& c = GetParam();
    fixtures::BuildWorld w;
    w.Start();
    if (c.scenery) c.scenery(w);
    fixtures::FakePlayerCharacter player(0);
    // The pointer gets the same point as the preview because the preview follows it once a frame
    // runs; otherwise the tint could be judged at another place.
    w.pointer.floor = c.pointer;
    Buildable& b = w.Preview(player, c.pointer);
    b.build_flat_floor = c.flat_floor;

    EXPECT_EQ(b.CheckIfCanBuild(), c.can);
    EXPECT_FALSE(b.IsPositionSet()) << "a preview leaves the place unchosen";
    w.g.Run(0.04f);
    const platform::Color tint = b.prev_color;
    // Comparing two booleans tests both directions: a refused place must bring the red channel
    // below 0.95, and an allowed one must not.
    EXPECT_EQ(tint.r < 0.95f, !c.can) << "red exactly when refused";
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
}

// Box takes a centre and a size, so this one reaches from y 0 to 1 and fills the cell the fence
// snaps to.
void Obstacle(fixtures::BuildWorld& w) { w.Box("Wall", {2, 0.5f, 4}, {1, 1, 1}, 0); }
void Ramp(fixtures::BuildWorld& w) {
    // It lies on the floor layer, so it counts as ground, and its 40 degree tilt is what the flat
    // floor check has to refuse.
    w.Box("Ramp", {5, 1, 5}, {4, 0.2f, 4}, fixtures::kFloorLayer).transform().SetRotation(Quaternion::Euler(0, 0, 40));
}
void StandingPlayer(fixtures::BuildWorld& w) {
    platform::SceneObject& body = w.g.world.CreateObject("Player");
    body.transform().SetPosition({2, 0, 4});
    body.AddComponent<fixtures::StandingPlayer>(1);
    body.AddComponent<platform::CapsuleCollider>().center = {0, 1, 0};
}
// The top is at 0.05 + 0.1 / 2 = 0.1, and the block is 3 wide, so the floor under the fence is
// raised but level.
void FloorBlock(fixtures::BuildWorld& w) { w.Box("Step", {2, 0.05f, 4}, {3, 0.1f, 3}, fixtures::kFloorLayer); }

// The first and third rows share one pointer and differ only in the scenery, so the obstacle alone
// turns the answer.
INSTANTIATE_TEST_SUITE_P(
    Buildable, BuildablePlacement,
    testing::Values(PlacementCase{"OnTheGrid", {2.4f, 0, 3.6f}, false, nullptr, true},
                    PlacementCase{"OnFlatGroundWithAFlatFloorAsked", {2, 0, 4}, true, nullptr, true},
                    PlacementCase{"OverAnotherObstacle", {2.4f, 0, 3.6f}, false, Obstacle, false},
                    PlacementCase{"OffTheGround", {14, 0, 0}, false, nullptr, false},
                    PlacementCase{"OnASlope", {5, 0, 5}, true, Ramp, false},
                    PlacementCase{"WhereAPlayerStands", {2, 0, 4}, false, StandingPlayer, true},
                    PlacementCase{"OnARaisedFloor", {2, 0, 4}, true, FloorBlock, true}));

TEST(BuildableSnap, GridPositionsAndRotationsRoundHalfToEven) {
    fixtures::WorldScope w;
    Buildable& b = w.world.CreateObject("Post").AddComponent<Buildable>();
    struct Snap {
        float grid;
        Vector3 in, out;
    };
    // Halves go to the even multiple: 2.5 becomes 2 but 3.5 becomes 4. With grid 0.5, 0.76 / 0.5 =
    // 1.52 rounds to 2 steps, giving 1. A grid of 0.05 leaves the position alone; snapping would
    // have turned 0.33 into 0.35.
    for (const Snap& s : {Snap{1, {2.5f, 0, 3.5f}, {2, 0, 4}}, Snap{1, {-2.5f, 1, 0.49f}, {-2, 1, 0}},
                          Snap{0.5f, {0.74f, 0, 0.76f}, {0.5f, 0, 1}}, Snap{0.05f, {0.33f, 0, 0.77f}, {0.33f, 0, 0.77f}}}) {
        b.grid_size = s.grid;
        EXPECT_TRUE(Near(b.FindGridPosition(s.in), s.out));
    }
    // Yaw is counted in quarter turns: 135 / 90 = 1.5 and 225 / 90 = 2.5 both round to 2, which is
    // 180 degrees.
    for (auto [in, out] : {std::pair{44.0f, 0.0f}, {46.0f, 90.0f}, {135.0f, 180.0f}, {225.0f, 180.0f}, {300.0f, 270.0f}}) {
        const Quaternion snapped = b.FindGridRotation(Quaternion::Euler(0, in, 0));
        EXPECT_LT(Quaternion::Angle(snapped, Quaternion::Euler(0, out, 0)), 0.01f) << in;
    }
}

TEST(BuildableSnap, RisesOntoAStepWithinReachAndNeverSinksIntoAHole) {
    fixtures::BuildWorld w;
    w.Start();
    w.Box("Step", {3.3f, 0.15f, 0}, {1, 0.3f, 1}, fixtures::kFloorLayer);
    // Centre 2.75 and height 5.5 put its foot at y 0 and its top at 5.5.
    w.Box("Tower", {-4, 2.75f, 0}, {1, 5.5f, 1}, fixtures::kFloorLayer);
    fixtures::FakePlayerCharacter player(0);
    Buildable& b = w.Preview(player, {3, 0, 0});
    EXPECT_TRUE(Near(b.transform().position(), {3, 0.3f, 0})) << "one outer probe meets the step";
    b.SetBuildPositionTemporary({-4, 0, 0});
    EXPECT_TRUE(Near(b.transform().position(), {-4, 0, 0})) << "the tower's top is beyond reach";
    EXPECT_TRUE(Near(b.FindBuildPosition({12, 0.5f, 0}, b.floor_layer), {12, 0.5f, 0})) << "over a hole it stays";
}

TEST(BuildableFollow, FollowsThePointersFloorPointAndShowsOnlyWhileItIsHeld) {
    fixtures::BuildWorld w;
    w.Start();
    fixtures::FakePlayerCharacter player(0);
    Construction* fence = Construction::CreateBuildMode(*w.fence, {0, 0, 1});
    Buildable& b = *fence->GetBuildable();
    platform::MeshRenderer* model = fence->GetComponentInChildren<platform::MeshRenderer>();
    b.StartBuild(player);
    EXPECT_FALSE(model->enabled()) << "hidden until the screen is touched";

    // Snaps to {3, 0, -1}. The fence moves there even while its model is hidden.
    w.pointer.floor = {3.3f, 0, -1.2f};
    w.g.Run(0.02f);
    EXPECT_TRUE(Near(b.transform().position(), {3, 0, -1}));
    EXPECT_FALSE(model->enabled());
    w.pointer.hold = true;
    b.RotateManually(90);
    w.g.Run(0.02f);
    EXPECT_TRUE(model->enabled());
    EXPECT_LT(Quaternion::Angle(b.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);

    // Unlike SetBuildPositionTemporary, this fixes the place. The pointer is then released and
    // moved, so a fence that still followed would both leave and hide.
    b.SetBuildPosition({5, 0, 5});
    w.pointer.hold = false;
    w.pointer.floor = {-3, 0, -3};
    w.g.Run(0.02f);
    EXPECT_TRUE(Near(b.transform().position(), {5, 0, 5})) << "a chosen place stops the following";
    EXPECT_TRUE(model->enabled());
}

TEST(BuildableFollow, WithAGamepadHoldsItInFrontAndNeedsAClearLineFromThePlayer) {
    fixtures::BuildWorld w;
    w.Start();
    // Standing at z -1, the player holds the fence 3 units ahead, at z 2.
    fixtures::FakePlayerCharacter player(0, {0, 0, -1});
    player.gamepad = true;
    Construction* fence = Construction::CreateBuildMode(*w.fence, {0, 0, 1});
    Buildable& b = *fence->GetBuildable();
    EXPECT_FALSE(b.CheckIfAccessible()) << "nobody is building it";
    b.StartBuild(player);
    w.g.Run(0.02f);
    EXPECT_TRUE(Near(b.transform().position(), {0, 0, 2})) << "build distance 2 plus interact range 1";
    EXPECT_TRUE(b.CheckIfAccessible()) << "its own collider is not in the way";

    // The rail spans z 0.35 to 0.45, between the player at -1 and the fence at 2, so it cuts the
    // line without touching the fence's own place.
    w.Box("Fence rail", {0, 0.7f, 0.4f}, {2, 1.4f, 0.1f}, 0);
    EXPECT_FALSE(b.CheckIfAccessible());
    EXPECT_FALSE(b.CheckIfCanBuild());
    b.SetBuildPosition({0, 0, 2});
    EXPECT_TRUE(b.CheckIfAccessible()) << "a chosen place is reached on foot";
}

}  // namespace
}  // namespace Tillora

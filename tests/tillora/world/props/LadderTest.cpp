/*
 * Checks which sides of a ladder are free and how a use reaches the player's climbing part. The
 * ladder probes for obstacles around its own box, so the scene puts a wall on one side and steps
 * the world once before asking. A use goes from Selectable to Ladder, which looks up the climbing
 * part registered for that player's id.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/core/seams/PlayerClimbServices.h"
#include "tillora/world/props/Ladder.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

class FakeClimb : public PlayerClimbServices {
public:
    // The registry refers to this very object, so it is removed again in the destructor and
    // copying is ruled out.
    explicit FakeClimb(int player_id) { PlayerClimbs().Add(player_id, *this); }
    ~FakeClimb() override { PlayerClimbs().Remove(*this); }
    FakeClimb(const FakeClimb&) = delete;
    FakeClimb& operator=(const FakeClimb&) = delete;
    void Climb(platform::SceneObject& ladder) override { climbed = &ladder; }
    platform::SceneObject* climbed = nullptr;
};

// A ladder at the origin facing +z, with a wall 0.7 in front of it.
struct LadderScene {
    platform::World world;
    Ladder* ladder = nullptr;
    Selectable* select = nullptr;
    LadderScene() {
        platform::SceneObject& wall = world.CreateObject("Wall");
        // The wall is 0.2 deep around z = 0.8, so its near face is at 0.7. It is 2 high around y =
        // 1 and thus stands on the ground.
        wall.transform().SetPosition({0, 1, 0.8f});
        wall.AddComponent<platform::BoxCollider>().size = {2, 2, 0.2f};
        platform::SceneObject& obj = world.CreateObject("Ladder");
        auto& box = obj.AddComponent<platform::BoxCollider>();
        box.isTrigger = true;
        // A height of 3 around a centre of 1.5 puts the foot of the ladder at y = 0 and its top at
        // 3.
        box.center = {0, 1.5f, 0};
        box.size = {0.6f, 3, 0.2f};
        select = &obj.AddComponent<Selectable>();
        ladder = &obj.AddComponent<Ladder>();
        world.Step(0.02f);
    }
};

TEST(LadderSides, AWallInFrontBlocksTheFrontOnlyAndOffsetsProjectOnTheForwardAxis) {
    LadderScene s;
    EXPECT_TRUE(s.ladder->IsFrontBlocked());
    EXPECT_FALSE(s.ladder->IsBackBlocked());
    EXPECT_TRUE(s.ladder->IsSideBlocked({0, 0, 1}));
    EXPECT_FALSE(s.ladder->IsSideBlocked({0, 0, -1}));
    EXPECT_EQ(s.ladder->GetOffsetDir({2, 0, 0}), Vector3::zero) << "beside the ladder";
    // Only the part along the forward axis is kept: (2, 5, -0.5) projected on (0, 0, 1) gives
    // -0.5, so the sign tells which side the point is on.
    EXPECT_EQ(s.ladder->GetOffsetDir({2, 5, -0.5f}), Vector3(0, 0, -0.5f));
    const platform::Bounds b = s.ladder->GetBounds();
    EXPECT_NEAR(b.max().y - b.min().y, 3, 0.001f);
}

TEST(LadderClimb, UseHandsTheLadderToTheClimbingPartAndWithoutOneOnlyLogs) {
    LadderScene s;
    fixtures::FakePlayerCharacter climber(0);
    fixtures::FakePlayerCharacter walker(1);
    // Registered for player 0 alone, so player 1 has no climbing part and its use must end in a
    // log line without touching this one.
    FakeClimb climb(0);
    platform::LogCapture log;

    s.select->Use(walker, {0, 0, 0});
    EXPECT_EQ(climb.climbed, nullptr);
    EXPECT_TRUE(log.Contains("No climbing part"));

    s.select->Use(climber, {0, 0, 0});
    EXPECT_EQ(climb.climbed, &s.ladder->gameObject());
}

}  // namespace
}  // namespace Tillora

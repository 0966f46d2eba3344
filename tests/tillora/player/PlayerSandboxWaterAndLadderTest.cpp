/*
 * Takes the sandbox's player through the hoe's data, the ladder and the pond in one world, so each
 * stage starts where the last one left the player. Teleport, Use and OnClickFloor are called
 * directly instead of replaying input, and time moves in fixed steps of 0.02 seconds. Required
 * components are asserted before they are used, so a scene that lacks one ends the test there.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/climb/PlayerCharacterClimb.h"
#include "tillora/player/hoe/PlayerCharacterHoe.h"
#include "tillora/player/swim/PlayerCharacterSwim.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/props/Ladder.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// Returns the first top-level object with that name, or null if there is none; children are not
// searched.
platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

// The sandbox's player hoes, climbs the ladder onto its landing and swims in the pond, whose
// spot offers fishing.
TEST(PlayerSandboxWaterAndLadder, ThePlayerClimbsTheLadderOntoTheLandingAndSwimsInThePond) {
    fixtures::ContentWorld sandbox;
    platform::World& world = sandbox.world;
    ASSERT_TRUE(world.LoadSceneNow("PlayerSandbox"));
    world.Step(0.02f);
    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    const PlayerCharacterHoe* hoe = player->GetComponent<PlayerCharacterHoe>();
    ASSERT_NE(hoe, nullptr);
    ASSERT_TRUE(hoe->hoe_item);
    ASSERT_TRUE(hoe->hoe_soil);
    EXPECT_TRUE(hoe->hoe_soil->construction_prefab) << "the soil it makes has a template";
    PlayerCharacterClimb* climb = player->GetComponent<PlayerCharacterClimb>();
    PlayerCharacterSwim* swim = player->GetComponent<PlayerCharacterSwim>();
    ASSERT_NE(climb, nullptr);
    ASSERT_NE(swim, nullptr);
    EXPECT_TRUE(swim->swim_mesh_offset) << "the body model sinks";

    platform::SceneObject* ladder = Root(world, "Ladder");
    ASSERT_NE(ladder, nullptr);
    ASSERT_NE(ladder->GetComponent<Ladder>(), nullptr);
    // 40 steps of 0.02 let 0.8 seconds pass before the player is moved.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    // The offset of 1.2 along z puts the player beside the ladder, so Use can start the climb at
    // once without a walk.
    player->Teleport(ladder->transform().position() + Vector3(0, 0, 1.2f), player->transform().rotation());
    world.Step(0.02f);
    ladder->GetComponent<Selectable>()->Use(*player, ladder->transform().position());
    ASSERT_TRUE(player->IsClimbing());
    // The clicked point is 4 above the ladder's origin and so higher than the landing, which the
    // check below expects at about 3.
    climb->OnClickFloor(ladder->transform().position() + Vector3(0, 4, 0));
    // The cap of 200 steps, 4 seconds, keeps a climb that never ends from hanging the test; the
    // check after the loop tells the two ways out apart.
    for (int i = 0; i < 200 && player->IsClimbing(); ++i) world.Step(0.02f);
    EXPECT_FALSE(player->IsClimbing());
    // Another 0.6 seconds let the player settle before height and ground contact are read.
    for (int i = 0; i < 30; ++i) world.Step(0.02f);
    EXPECT_NEAR(player->transform().position().y, 3, 0.1f) << "standing on the landing";
    EXPECT_TRUE(player->IsGrounded());

    platform::SceneObject* pond = Root(world, "Pond");
    ASSERT_NE(pond, nullptr);
    const Selectable* spot = pond->GetComponent<Selectable>();
    ASSERT_NE(spot, nullptr);
    ASSERT_EQ(spot->actions.size(), 2u) << "fishing, then drinking";
    EXPECT_EQ(spot->actions[0]->title, "Fish");
    ASSERT_NE(pond->GetComponent<ItemProvider>(), nullptr);
    player->Teleport(pond->transform().position() + Vector3(0, 0.05f, 0), player->transform().rotation());
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    EXPECT_TRUE(player->IsSwimming());
}

}  // namespace
}  // namespace Tillora

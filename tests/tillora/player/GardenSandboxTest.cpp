#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionHarvest.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/plants/Soil.h"
#include "tillora/world/plants/Sprinkler.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

// The garden sandbox as the runner plays it: three bushes at their three stages on tiles of soil,
// the sprinkler wetting the two tiles it reaches, and the last bush growing its berries once
// watered and two game hours have passed.
TEST(GardenSandbox, ThreeBushesStandAtTheirStagesAndTheSprinklerWetsTheTilesItReaches) {
    fixtures::ContentWorld content;
    platform::World& world = content.world;
    ASSERT_TRUE(world.LoadSceneNow("GardenSandbox"));
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);

    ASSERT_EQ(Plant::GetAll().size(), 3u);
    for (int stage = 0; stage < 3; ++stage) {
        Plant* bush = Plant::GetByUID("garden-sandbox-bush-" + std::to_string(stage));
        ASSERT_NE(bush, nullptr) << stage;
        EXPECT_EQ(bush->growth_stage, stage);
        EXPECT_EQ(bush->nb_stages, 3);
        EXPECT_NE(bush->soil.get(), nullptr) << "stands on a tile";
    }
    ASSERT_EQ(Soil::GetAll().size(), 3u);
    ASSERT_EQ(Sprinkler::GetAll().size(), 1u);
    EXPECT_TRUE(Soil::GetAll()[0]->IsWatered());
    EXPECT_TRUE(Soil::GetAll()[1]->IsWatered());
    EXPECT_FALSE(Soil::GetAll()[2]->IsWatered()) << "out of the sprinkler's reach";
    for (const Soil* soil : Soil::GetAll()) {
        ASSERT_TRUE(soil->mesh);
        EXPECT_NE(soil->original_mat, nullptr) << "the dry look to go back to";
        EXPECT_EQ(soil->mesh->sharedMaterial(), soil->watered ? soil->watered_mat : soil->original_mat);
    }
    EXPECT_NE(PlayerCharacter::GetFirst(), nullptr);

    Plant* grown = Plant::GetByUID("garden-sandbox-bush-2");
    grown->Water();
    PlayerData::Get()->day_time += 2.1f;
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);
    EXPECT_TRUE(grown->HasFruit());
    ASSERT_TRUE(grown->fruit_model);
    EXPECT_TRUE(grown->fruit_model->activeSelf());

    PlayerCharacter& player = *PlayerCharacter::GetFirst();
    ActionHarvest harvest;
    harvest.energy = 0;   // as the sandbox's asset: its player has no attributes
    ASSERT_TRUE(harvest.CanDoAction(player, *grown->GetSelectable()));
    harvest.DoAction(player, *grown->GetSelectable());
    for (int i = 0; i < 40; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(player.GetInventoryData()->CountItem("berry"), 1);
    EXPECT_FALSE(grown->HasFruit());
}

}  // namespace
}  // namespace Tillora

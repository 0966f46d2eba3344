/*
 * Plays the build sandbox scene through one full cycle: take a placed fence, build a new one,
 * save, load, and look at what stands. Constructions are found again by uid after the load, since
 * the uid is what ties an object to its saved record. The steps must stay in this order, as the
 * final checks compare the loaded scene with both changes.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/ContentWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionTake.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/objects/CraftStation.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The build sandbox as the runner plays it: a workbench that is a craft station and two fences
// placed in the scene. A fence built in play and a fence taken back are both kept across a load.
TEST(BuildSandbox, APlacedFenceTakenBackAndAFenceBuiltInPlayKeepTheirStateAcrossALoad) {
    fixtures::ContentWorld content;
    platform::World& world = content.world;
    ASSERT_TRUE(world.LoadSceneNow("BuildSandbox"));
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);

    // The workbench and two fences; the count at the end relies on this start.
    ASSERT_EQ(Construction::GetAll().size(), 3u);
    Construction* bench = Construction::GetByUID("build-sandbox-workbench");
    Construction* fence = Construction::GetByUID("build-sandbox-fence");
    ASSERT_TRUE(bench && fence);
    EXPECT_TRUE(bench->IsBuilt());
    EXPECT_FALSE(fence->was_spawned);
    const CraftStation* station = CraftStation::GetNearestInRange(bench->transform().position() + Vector3(0, 0, -2.5f));
    ASSERT_NE(station, nullptr);
    EXPECT_TRUE(station->HasCrafting());

    PlayerCharacter* player = PlayerCharacter::GetFirst();
    ASSERT_NE(player, nullptr);
    ActionTake take;
    take.DoAction(*player, *fence->GetSelectable());
    // Only slot 0 is read, so the test needs the taken kit to land in the first slot.
    auto kit = player->GetInventoryData()->GetItem(0);
    ASSERT_NE(kit, nullptr);
    EXPECT_EQ(kit->item_id, "fence_kit");
    // The kit keeps the uid of the fence it came from, not a fresh one.
    EXPECT_EQ(kit->uid, "build-sandbox-fence");

    const ConstructionData* fence_data = ConstructionData::Get("fence");
    ASSERT_NE(fence_data, nullptr);
    Construction* built = Construction::CreateBuildMode(*fence_data, {0, 0, -3});
    ASSERT_NE(built, nullptr);
    Buildable& placing = *built->GetBuildable();
    // Building goes from StartBuild through a temporary position, which CheckIfCanBuild judges, to
    // the final position and FinishBuild. Both positions are the same, so the check holds for the
    // place actually built on.
    placing.StartBuild(*player);
    placing.SetBuildPositionTemporary({0.3f, 0, -2.8f});
    ASSERT_TRUE(placing.CheckIfCanBuild());
    placing.SetBuildPosition({0.3f, 0, -2.8f});
    placing.FinishBuild();
    // Copied as a string because `built` belongs to the scene that the load replaces; the pointer
    // must not be used after it.
    const std::string uid = built->GetUID();
    world.Step(1.0f / 60.0f);

    ASSERT_TRUE(TheGame::Get()->Save());
    ASSERT_TRUE(TheGame::Load(PlayerData::GetLastSave()));
    // Gives the loaded scene a few frames to come up before it is searched.
    for (int i = 0; i < 10; ++i) world.Step(1.0f / 60.0f);
    EXPECT_EQ(Construction::GetByUID("build-sandbox-fence"), nullptr) << "taken back, it stays away";
    EXPECT_NE(Construction::GetByUID("build-sandbox-fence-2"), nullptr);
    Construction* again = Construction::GetByUID(uid);
    ASSERT_NE(again, nullptr);
    // The position asked for was (0.3, 0, -2.8), but the fence is expected at (0, 0, -3): the
    // adjusted place is what must survive the load.
    EXPECT_LT(Vector3::Distance(again->transform().position(), {0, 0, -3}), 1e-3f);
    // Three at the start, minus the fence taken, plus the fence built.
    EXPECT_EQ(Construction::GetAll().size(), 3u);
}

}  // namespace
}  // namespace Tillora

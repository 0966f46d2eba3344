/*
 * Checks constructions from placing to destruction, and that the player data agrees with them at
 * each stage. A build gets its uid and record when it is finished, a load re-creates the object
 * from that record, and wear or a kill ends both. Constructions placed in a scene have no record;
 * their destruction is noted by uid instead. Objects still in build mode appear in the full lists
 * but not in searches or counts, and the tests on queries and creation depend on that difference.
 */
#include <gtest/gtest.h>

#include "tests/tillora/world/fixtures/BuildWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/world/objects/CraftedKinds.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

TEST(ConstructionSave, APlacedBuildIsSavedAndReCreatedOnceAtEveryLoadWithItsUidAndDurability) {
    fixtures::BuildWorld w;
    w.fence->durability = 6;
    w.Start();
    fixtures::FakePlayerCharacter player(0);
    Buildable& b = w.Preview(player, {2.4f, 0, 3.6f});
    b.RotateManually(90);
    // The pointer has to aim at the same spot before the frame runs, so that the preview is there
    // when the build check is made.
    w.pointer.floor = {2.4f, 0, 3.6f};
    w.g.Run(0.02f);
    ASSERT_TRUE(b.CheckIfCanBuild());
    b.SetBuildPosition({2.4f, 0, 3.6f});
    EXPECT_EQ(w.g.Data().built_constructions.Count(), 0u) << "no record before the build ends";
    b.FinishBuild();

    // Copied, since the object behind b is replaced by each load below.
    const std::string uid = b.GetUID();
    ASSERT_FALSE(uid.empty());
    auto record = w.g.Data().GetConstructed(uid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->construction_id, "fence");
    EXPECT_EQ(record->scene, "Meadow");
    // The position is snapped: 2.4 becomes 2 and 3.6 becomes 4.
    EXPECT_EQ(record->pos.ToVector3(), Vector3(2, 0, 4));
    EXPECT_FLOAT_EQ(record->durability, 6);
    // Differs from the definition's 6, so the loads below show that the record's value is kept and
    // not set afresh.
    record->durability = 2.5f;   // as worn by the player's use

    // The second round saves what the first one re-created. If spawning added a record of its own,
    // the second load would find two fences.
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(w.g.Game().Save());
        ASSERT_TRUE(TheGame::Load("player"));
        // The loaded scene and its spawned objects need a few frames to be in place.
        w.g.Run(0.06f);
        ASSERT_EQ(Construction::GetAll().size(), 1u) << "load " << load;
        Construction* again = Construction::GetByUID(uid);
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->was_spawned);
        EXPECT_TRUE(again->IsBuilt());
        EXPECT_EQ(again->transform().position(), Vector3(2, 0, 4));
        EXPECT_LT(Quaternion::Angle(again->transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
        EXPECT_EQ(again->transform().parent()->gameObject().name, "SaveFileSpawns");
        ASSERT_NE(again->SaveData(), nullptr);
        EXPECT_FLOAT_EQ(again->SaveData()->durability, 2.5f);
        EXPECT_EQ(w.g.Data().built_constructions.Count(), 1u) << "re-creation makes no record";
    }
}

TEST(ConstructionWear, AWornOutConstructionIsKilledOnceAndItsRecordGoes) {
    fixtures::BuildWorld w;
    w.fence->durability_type = DurabilityType::UsageTime;
    w.fence->durability = 0.1f;
    w.Start();
    fixtures::FakePlayerCharacter player(0);
    Construction* fence = Construction::Create(*w.fence, {1, 0, 1});
    ASSERT_NE(fence, nullptr);
    const std::string uid = fence->GetUID();
    fence->SaveData()->durability = 0.001f;   // game hours: a few frames left
    int deaths = 0;
    // The object outlives its death by a second, longer than the run below, so the repeated event
    // still meets the dead fence and a second kill would show in the counter.
    fence->GetDestructible()->destroy_delay = 1;
    fence->GetDestructible()->onDeath.AddListener([&deaths] { ++deaths; });

    w.g.Run(0.5f);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(w.g.Data().GetConstructed(uid), nullptr);
    GameEvents::ConstructionWornOut().Invoke(uid);   // a late repeat changes nothing
    EXPECT_EQ(deaths, 1);
    // Wearing out counts as a kill for player 0, though nobody struck the fence.
    EXPECT_EQ(w.g.Data().GetPlayerCharacter(0)->GetKillCount("fence"), 1);
}

TEST(ConstructionScene, AScenePlacedOneKeepsNoRecordAndOnceDestroyedStaysAway) {
    fixtures::BuildWorld w;
    platform::SceneDefinition camp{"Camp", {}};
    auto settings = w.g.settings;
    camp.roots.emplace_back().name = "Data";
    // Captured by value, because the function is called when the scene is built, after camp has
    // been moved into the world.
    camp.roots.back().With<TheData>([settings](TheData& d, platform::BuildContext&) { d.data = settings; });
    camp.roots.emplace_back().name = "Game";
    camp.roots.back().With<TheGame>();
    platform::TemplateNode bench = w.FenceNode("camp-bench");
    bench.name = "Bench";
    bench.localPosition = {3, 0, 0};
    camp.roots.push_back(bench);
    w.g.world.RegisterScene(std::move(camp));
    PlayerData::NewGame("player");
    w.g.Start("Camp");

    Construction* placed = Construction::GetByUID("camp-bench");
    ASSERT_NE(placed, nullptr);
    EXPECT_FALSE(placed->was_spawned);
    // Without a record, callers must expect null here.
    EXPECT_EQ(placed->SaveData(), nullptr);
    placed->Kill();
    EXPECT_TRUE(w.g.Data().IsObjectRemoved("camp-bench"));
    ASSERT_TRUE(w.g.Game().Save());
    // The scene definition still holds the bench, so the load would bring it back if its uid were
    // not noted as removed.
    ASSERT_TRUE(TheGame::Load("player"));
    w.g.Run(0.06f);
    EXPECT_EQ(Construction::GetByUID("camp-bench"), nullptr);
    EXPECT_TRUE(Construction::GetAll().empty());
}

TEST(ConstructionCreate, MakesNothingWithoutATemplateOrARecordOfThisScene) {
    fixtures::BuildWorld w;
    w.Start();
    // A definition with an id but no template to build the object from.
    ConstructionData bare;
    bare.id = "bare";
    EXPECT_EQ(Construction::CreateBuildMode(bare, Vector3::zero), nullptr);
    EXPECT_EQ(Construction::Create(bare, Vector3::zero), nullptr);
    // The template is checked before a record is made; otherwise each failed attempt would leave
    // one that no object can stand for.
    EXPECT_EQ(w.g.Data().built_constructions.Count(), 0u) << "no orphan record";

    PlayerData& data = w.g.Data();
    // Two records that cannot be spawned here: one belongs to another scene and one has an id
    // without a definition. The third call below has no record at all.
    auto elsewhere = data.AddConstruction("fence", "Village", Vector3Data(1, 0, 0), QuaternionData(), 1);
    auto unknown = data.AddConstruction("ghost", "Meadow", Vector3Data(1, 0, 0), QuaternionData(), 1);
    EXPECT_EQ(Construction::Spawn(elsewhere->uid, nullptr), nullptr);
    EXPECT_EQ(Construction::Spawn(unknown->uid, nullptr), nullptr);
    EXPECT_EQ(Construction::Spawn("nobody", nullptr), nullptr);
    EXPECT_NE(data.GetConstructed(elsewhere->uid), nullptr) << "another scene's record stays";
    EXPECT_TRUE(Construction::GetAll().empty());
}

TEST(ConstructionQueries, ObjectsInBuildModeAreListedButNeitherFoundNorCounted) {
    fixtures::BuildWorld w;
    w.Start();
    fixtures::FakePlayerCharacter player(0);
    Construction* near = Construction::Create(*w.fence, {1, 0, 0});
    Construction* far = Construction::Create(*w.fence, {3, 0, 0});
    // Nearest of all to the origin, so it would win each search below if build mode did not
    // exclude it.
    Buildable& preview = w.Preview(player, {0, 0, 0});
    ASSERT_TRUE(near && far);

    EXPECT_EQ(Construction::GetNearest({0, 0, 0}, 5), near);
    EXPECT_EQ(Construction::GetNearest({0, 0, 0}, 1), nullptr) << "strictly within range";
    // The fences stand at 1 and 3: a range of 3.01 holds both, while 3 leaves out the far one.
    EXPECT_EQ(Construction::CountInRange({0, 0, 0}, 3.01f), 2);
    EXPECT_EQ(Construction::CountInRange(*w.fence, {0, 0, 0}, 3), 1);
    // The preview is listed here, which makes three where the count gives two.
    EXPECT_EQ(Construction::GetAllOf(*w.fence).size(), 3u);
    EXPECT_EQ(CraftData::CountSceneObjects(w.fence.get()), 2) << "through the crafted-kind slots";
    EXPECT_EQ(CraftData::GetAllObjectsOf(w.fence.get()).size(), 3u);
    EXPECT_EQ(Construction::GetByUID(""), nullptr);
    EXPECT_TRUE(near->HasUID());
    // Finishing the build is enough to make it the nearest, with no frame in between.
    preview.FinishBuild();
    EXPECT_EQ(Construction::GetNearest({0, 0, 0}, 5)->GetBuildable(), &preview);
    EXPECT_NE(CraftedKinds::CreateConstruction(*w.fence, {6, 0, 0}), nullptr);
    // The near and far fences, the finished preview and the one just created.
    EXPECT_EQ(w.g.Data().built_constructions.Count(), 4u);
}

TEST(ConstructionKill, KillsThroughWhatTheObjectHasAndAnswersGroupsOfItsDefinitionOrSelectable) {
    fixtures::WorldScope w;
    auto wood = std::make_shared<GroupData>();
    auto stone = std::make_shared<GroupData>();
    auto hut = std::make_shared<ConstructionData>();
    hut->id = "hut";
    hut->groups = {wood};
    platform::SceneObject& bare = w.world.CreateObject("Bare");
    // Has no definition, selectable or destructible, so each query and the kill must cope with all
    // of them missing.
    Construction& alone = bare.AddComponent<Construction>();
    Selectable& select = w.Add("Selected", {});
    Construction& selected = select.gameObject().AddComponent<Construction>();
    selected.data = hut;
    // One group comes from the definition and the other from the selectable, so each check below
    // covers one source.
    select.AddGroup(stone);
    int destroyed = 0;
    select.onDestroy.AddListener([&destroyed] { ++destroyed; });

    EXPECT_TRUE(selected.HasGroup(wood.get()));
    EXPECT_TRUE(selected.HasGroup(stone.get()));
    EXPECT_FALSE(alone.HasGroup(wood.get()));
    EXPECT_FALSE(alone.IsDead()) << "without a destructible it never counts as dead";
    // With nothing to kill it through, the object itself is destroyed; the other one goes through
    // its selectable, which fires onDestroy.
    alone.Kill();
    selected.Kill();
    EXPECT_EQ(destroyed, 1);
    // Destroyed objects leave the list by the end of this step.
    w.world.Step(0.02f);
    EXPECT_TRUE(Construction::GetAll().empty());
}

}  // namespace
}  // namespace Tillora

/*
 * Follows a destroyed object from its death to the new one that takes its place. A kill leaves a
 * RegrowthData record under the dead object's uid, with definition, scene, spot, turn, scale and
 * remaining time. The game controller counts the time down and hands a due record to
 * SpawnRegrowth, which checks it, draws against its probability and creates an object under a new
 * uid. The record then goes and the new object is saved like any other of its kind. The tests run
 * a few frames after placing objects and again after killing them, so that components can start
 * and deaths can finish.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/world/fixtures/GroveWorld.h"
#include "tillora/core/game/SceneNav.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

platform::SceneObject& PlantTree(fixtures::GroveWorld& w, const Vector3& pos) {
    platform::SceneObject* tree = Spawnable::Create(*w.tree, pos, Quaternion::identity, 1);
    EXPECT_NE(tree, nullptr);
    return *tree;
}

// Returns a copy, so the uid can still be used to look up the record once the object is gone.
std::string UidOf(const platform::SceneObject& o) { return o.GetComponent<UniqueID>()->unique_id; }

TEST(RegrowthCycle, ACutTreeComesBackAfterItsDelayEvenAcrossASaveAndReload) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    platform::SceneObject& tree = PlantTree(w, {3, 0, 0});
    w.g.Run(0.04f);
    const std::string uid = UidOf(tree);
    tree.GetComponent<Destructible>()->Kill();
    w.g.Run(0.04f);

    std::shared_ptr<RegrowthData> record = w.g.Data().GetWorldRegrowth(uid);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->data_id, "tree");
    EXPECT_EQ(record->scene, "Grove");
    // The layer is stored as a bit mask and not as an index, so it can be used directly to look
    // for ground.
    EXPECT_EQ(record->layer, 1 << fixtures::GroveWorld::kGroundLayer);
    EXPECT_EQ(record->scale, 1);
    EXPECT_NEAR(record->time, 2, 0.05f);
    // Copied because the record is removed once the tree has regrown, and the new tree has to
    // stand exactly here. The spot is drawn once, at the death, up to 3 from the old tree.
    const Vector3 spot = record->pos;
    EXPECT_LE((spot - Vector3(3, 0, 0)).magnitude(), 3.01f);
    EXPECT_NEAR(spot.y, 0, 0.01f) << "set on the ground";
    EXPECT_EQ(w.Trees(), 0u);

    w.g.Run(1);
    EXPECT_EQ(w.Trees(), 0u) << "not due yet";
    w.Reload();
    ASSERT_TRUE(w.g.Data().HasWorldRegrowth(uid)) << "the record is saved";
    // One of the two seconds has passed, and the countdown goes on from the saved rest instead of
    // starting over at 2. The tolerance covers the extra frames run around the reload.
    EXPECT_NEAR(w.g.Data().GetWorldRegrowth(uid)->time, 1, 0.1f);
    EXPECT_EQ(w.Trees(), 0u);

    // Together with the second before the reload this makes 2.2, past the delay of 2.
    w.g.Run(1.2f);
    ASSERT_EQ(w.Trees(), 1u);
    const Spawnable* grown = Spawnable::GetAllOf(*w.tree).front();
    EXPECT_NEAR((grown->transform().position() - spot).magnitude(), 0, 0.01f);
    EXPECT_NE(grown->GetUID(), uid) << "a new object under a new uid";
    EXPECT_NE(w.g.Data().GetSpawnedObject(grown->GetUID()), nullptr) << "saved as its own kind";
    EXPECT_FALSE(w.g.Data().HasWorldRegrowth(uid));

    // With the regrowth record gone and a spawn record in its place, a further load has to give
    // exactly one tree, neither none nor two.
    w.Reload();
    EXPECT_EQ(w.Trees(), 1u) << "the regrown tree stays";
}

// The dying tree counts itself among the neighbours that stop a record.
TEST(RegrowthCycle, NoRecordWhileTheNeighbourhoodAlreadyHoldsTheMaximum) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    struct Case {
        Vector3 at;
        int others;
        bool recorded;
    };
    // Four others and the dying tree make 5, which reaches the maximum; three others make 4 and
    // leave room. The two groups are about 28 apart, so neither counts the other's trees.
    const std::vector<Case> cases{{{-10, 0, -10}, 4, false}, {{10, 0, 10}, 3, true}};
    std::vector<std::string> dying;
    std::vector<platform::Ref<Destructible>> cut;
    for (const Case& c : cases) {
        platform::SceneObject& tree = PlantTree(w, c.at);
        dying.push_back(UidOf(tree));
        cut.emplace_back(tree.GetComponent<Destructible>());
        for (int i = 0; i < c.others; ++i) PlantTree(w, c.at + Vector3(0.5f * static_cast<float>(i + 1), 0, 0));
    }
    w.g.Run(0.04f);
    // Both trees are cut only after all neighbours have been placed and have run a frame, so each
    // count finds its group complete.
    for (const platform::Ref<Destructible>& tree : cut) tree->Kill();
    w.g.Run(0.04f);
    for (size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(w.g.Data().HasWorldRegrowth(dying[i]), cases[i].recorded) << cases[i].others << " others";
    }
}

// Records come from the save file: the re-creation trusts none of its numbers, and its draw
// is inclusive at both ends.
TEST(RegrowthCycle, ADueRecordRegrowsOnlyWhenItsGroundSceneDefinitionAndNumbersHold) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        // Applied to a record that would otherwise regrow, so each case differs from a good one in
        // a single point.
        std::function<void(RegrowthData&)> change;
        float draw;
        bool grows;
    };
    // A draw equal to the probability succeeds: 0.5 against 0.5 grows, 0.51 does not. Most of the
    // refused cases draw 0, the luckiest value, so the refusal has to come from a check of the
    // record. With a probability of 0 the draw of 0 would even match, so zero needs its own
    // refusal. Comparisons with NaN are false, so a test for values that are too small would let
    // it through.
    const std::vector<Case> cases{
        {"a sure record at the top of the draw", [](RegrowthData&) {}, 1.0f, true},
        {"an even chance met exactly", [](RegrowthData& d) { d.probability = 0.5f; }, 0.5f, true},
        {"an even chance just missed", [](RegrowthData& d) { d.probability = 0.5f; }, 0.51f, false},
        {"no chance at the bottom of the draw", [](RegrowthData& d) { d.probability = 0; }, 0.0f, false},
        {"a chance above one", [](RegrowthData& d) { d.probability = 1.5f; }, 0.0f, false},
        {"a negative chance", [](RegrowthData& d) { d.probability = -0.5f; }, 0.0f, false},
        {"a chance that is not a number", [nan](RegrowthData& d) { d.probability = nan; }, 0.0f, false},
        {"a scale of 0", [](RegrowthData& d) { d.scale = 0; }, 0.0f, false},
        {"a negative scale", [](RegrowthData& d) { d.scale = -1; }, 0.0f, false},
        {"a scale that is not a number", [nan](RegrowthData& d) { d.scale = nan; }, 0.0f, false},
        {"no ground of its layer", [](RegrowthData& d) { d.layer = 1 << 3; }, 0.0f, false},
        {"no ground under it", [](RegrowthData& d) { d.pos = Vector3Data(60, 0, 60); }, 0.0f, false},
        {"another scene", [](RegrowthData& d) { d.scene = "Glade"; }, 0.0f, false},
        {"an unknown definition", [](RegrowthData& d) { d.data_id = "oak"; }, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegrowthData record;
        record.data_id = "tree";
        record.scene = "Grove";
        record.pos = Vector3Data(2, 0, 2);
        record.layer = 1 << fixtures::GroveWorld::kGroundLayer;
        record.scale = 1;
        record.probability = 1;
        c.change(record);
        // A local copy is captured by value, so the random source does not refer to the case list.
        const float draw = c.draw;
        Regrowth::SetRandomSource([draw] { return draw; });
        platform::SceneObject* grown = Regrowth::SpawnRegrowth(record);
        EXPECT_EQ(grown != nullptr, c.grows);
        // The grown tree is removed and a frame run before the next case, so it cannot count as a
        // neighbour or stand in the way there.
        if (grown) w.g.world.Destroy(*grown);
        w.g.Run(0.02f);
    }
}

TEST(RegrowthCycle, ARegrownObjectTakesTheRecordsTurnAndScale) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    const Quaternion turn = Quaternion::Euler(0, 90, 0);
    // The arguments give the uid, definition, scene, spot, turn, ground mask, scale, a delay of
    // 0.5 and a probability of 1. The chance is certain, so the 0.6 seconds below must bring the
    // tree.
    std::shared_ptr<RegrowthData> record = Regrowth::CreateRegrowthData(
        "old-tree", "tree", "Grove", {1, 0, 1}, turn, 1 << fixtures::GroveWorld::kGroundLayer, 1.2f, 0.5f, 1);
    EXPECT_EQ(w.g.Data().GetWorldRegrowth("old-tree"), record);
    w.g.Run(0.6f);
    ASSERT_EQ(w.Trees(), 1u) << "the game controller's due record reaches the world";
    const platform::Transform& t = Spawnable::GetAllOf(*w.tree).front()->transform();
    EXPECT_NEAR(t.localScale().x, 1.2f, 0.001f);
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), turn), 0, 0.1f);
    EXPECT_FALSE(w.g.Data().HasWorldRegrowth("old-tree"));
}

// An object that records at its first frame keeps one pending record per uid: the same object
// coming back (a scene reload) leaves the pending record as it is.
TEST(RegrowthCycle, AnObjectRecordingAtItsFirstFrameMakesNoSecondRecordWhileOneIsPending) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    // Every call builds the same object with the same uid, as a scene does when it is loaded
    // again. The type is set before a frame has run, which is when OnCreate takes effect.
    auto place = [&w] {
        platform::SceneObject& o = w.g.world.CreateObject("Sapling");
        o.transform().SetPosition({-4, 0, 4});
        o.AddComponent<UniqueID>().unique_id = "sapling-1";
        o.AddComponent<Spawnable>().data = w.tree;
        o.AddComponent<Regrowth>().type = RegrowthType::OnCreate;
        return &o;
    };
    platform::SceneObject* first = place();
    w.g.Run(0.04f);
    std::shared_ptr<RegrowthData> record = w.g.Data().GetWorldRegrowth("sapling-1");
    ASSERT_NE(record, nullptr);
    // Moving the recorded spot by hand marks the record: if the second object wrote its own values
    // into it, the check of the position below would fail even though the pointer is the same.
    record->pos = Vector3Data(-4, 0, 6);
    w.g.world.Destroy(*first);
    // The second object is placed before any frame has run, so it makes its first frame while the
    // record is still pending.
    place();
    w.g.Run(0.04f);
    EXPECT_EQ(w.g.Data().GetWorldRegrowth("sapling-1"), record);
    EXPECT_EQ(Vector3(record->pos), Vector3(-4, 0, 6)) << "the pending record is kept";
}

// Definitions and templates that named each other would never be freed, so a template may leave
// its definition out; the object made from a definition, fresh or restored, knows it all the same
// and can regrow from it.
TEST(RegrowthCycle, AnObjectWhoseTemplateNamesNoDefinitionTakesTheOneItWasMadeFrom) {
    fixtures::GroveWorld w;
    w.AddScene("Grove");
    w.Start("Grove");
    platform::SceneObject* stone = Spawnable::Create(*w.stone, {1, 0, 1});
    ASSERT_NE(stone, nullptr);
    // The template leaves data empty, so the definition can only have been filled in by Create.
    EXPECT_EQ(stone->GetComponent<Spawnable>()->data.get(), w.stone.get());
    w.g.Run(0.04f);
    // After the reload the object is rebuilt from its record, which is a second way into creation
    // and has to fill in the definition as well. GetAllOf finds objects by definition, so it would
    // miss one that had none.
    w.Reload();
    const std::vector<Spawnable*> restored = Spawnable::GetAllOf(*w.stone);
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0]->GetData(), w.stone.get());
}

}  // namespace
}  // namespace Tillora

/*
 * Runs game time over small scenes to check that a spawner fills its area up to a limit and that
 * its timer outlives a reload. SpawnerNode supplies the template, the scene builds it, and the
 * tests then count pinecones on the ground or read the timer. One unit of Run is about one game
 * hour, so run lengths are chosen against the spawn interval of 1.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "tests/tillora/world/fixtures/GroveWorld.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/world/items/Item.h"
#include "tillora/world/regrowth/Spawner.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A spawner of pinecones every game hour, up to 3 within 6 units; "pines" carries the uid.
platform::TemplateNode SpawnerNode(const std::shared_ptr<ItemData>& item, const std::string& uid) {
    platform::TemplateNode node;
    node.name = "Pines";
    node.With<UniqueID>([uid](UniqueID& id, platform::BuildContext&) { id.unique_id = uid; })
        .With<Spawner>([item](Spawner& s, platform::BuildContext&) {
            s.spawn_interval = 1;
            s.spawn_radius = 4;
            s.spawn_max = 3;
            s.spawn_max_radius = 6;
            s.spawn_data = {item};
        });
    return node;
}

// Searches the world on every call, since a reference kept across a reload or scene change may be
// out of date. The result is dereferenced untested, so a spawner must exist.
Spawner& TheSpawner() {
    return *platform::World::Current().FindObjectOfType<Spawner>();
}

int Pinecones(const fixtures::GroveWorld& w) { return Item::CountInRange(*w.pinecone, {0, 0, 0}, 6); }

TEST(SpawnerFill, FillsItsAreaToItsCountRefillsWhatIsTakenAndNeverGoesBeyond) {
    fixtures::GroveWorld w;
    w.AddScene("Grove", {SpawnerNode(w.pinecone, "pines")});
    w.Start("Grove");
    w.g.Run(1.5f);
    EXPECT_EQ(Pinecones(w), 1) << "one per interval";
    // Ten hours leave time for far more than the two missing pinecones, so a count of 3 shows the
    // limit at work.
    w.g.Run(10);
    EXPECT_EQ(Pinecones(w), 3);

    Item* taken = Item::GetNearest({0, 0, 0}, 6);
    ASSERT_NE(taken, nullptr);
    taken->DestroyItem();
    w.g.Run(0.1f);
    EXPECT_EQ(Pinecones(w), 2);
    w.g.Run(3);
    EXPECT_EQ(Pinecones(w), 3) << "refilled at the next intervals";
    w.g.Run(5);
    EXPECT_EQ(Pinecones(w), 3) << "and no further";
    EXPECT_TRUE(TheSpawner().IsFull());
    EXPECT_LE(TheSpawner().spawn_timer, 1.05f) << "the timer restarts at each interval, full or not";
}

TEST(SpawnerFill, ASpawnerWithAUidResumesItsTimerAfterAReloadOneWithoutKeepsItForTheRun) {
    fixtures::GroveWorld w;
    w.AddScene("Grove", {SpawnerNode(w.pinecone, "pines")});
    w.AddScene("Glade", {SpawnerNode(w.pinecone, "")});
    w.Start("Grove");
    w.g.Run(0.6f);
    // The timer is stored under the uid plus "_timer", here "pines_timer".
    const float saved = w.g.Data().GetCustomFloat("pines_timer");
    EXPECT_NEAR(saved, 0.6f, 0.05f);
    w.Reload();
    EXPECT_NEAR(TheSpawner().spawn_timer, saved, 0.1f);

    w.g.Game().TransitionToScene("Glade", 0);
    w.g.Run(1.5f);
    // Stops here if the change of scene is not done, because TheSpawner could then still return
    // the Grove's spawner.
    ASSERT_EQ(SceneNav::GetCurrentScene(), "Glade");
    EXPECT_EQ(TheSpawner().GetTimerUID(), "");
    EXPECT_GT(TheSpawner().spawn_timer, 0.1f) << "it runs all the same";
    EXPECT_FALSE(w.g.Data().HasCustomFloat("_timer")) << "nothing is stored under the bare suffix";
}

}  // namespace
}  // namespace Tillora

/*
 * Checks which way a craftable is destroyed, using a bush with a destructible and a selectable and
 * a post with a selectable alone, and how the nearest one is chosen.
 */
#include <gtest/gtest.h>

#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/Craftable.h"

namespace Tillora {
namespace {

using platform::Vector3;

TEST(CraftableDestroy, KillsThroughItsDestructibleElseDestroysItsSelectable) {
    fixtures::WorldScope w;
    platform::SceneObject& bush = w.world.CreateObject("Bush");
    Craftable& crafted_bush = bush.AddComponent<Craftable>();
    bush.AddComponent<Selectable>();
    Destructible& life = bush.AddComponent<Destructible>();
    int deaths = 0;
    life.onDeath.AddListener([&deaths] { ++deaths; });

    platform::SceneObject& post = w.world.CreateObject("Post");
    post.transform().SetPosition({3, 0, 0});
    Craftable& crafted_post = post.AddComponent<Craftable>();
    Selectable& post_select = post.AddComponent<Selectable>();
    int destroyed = 0;
    post_select.onDestroy.AddListener([&destroyed] { ++destroyed; });

    EXPECT_EQ(Craftable::GetNearest({2.5f, 0, 0}, 1), &crafted_post);
    // At x = 1.5 both are 1.5 away, and the bush was created first.
    EXPECT_EQ(Craftable::GetNearest({1.5f, 0, 0}, 10), &crafted_bush) << "a tie goes to the first";
    // The bush has a selectable too, but its destructible comes first, so it dies and is not
    // merely removed.
    crafted_bush.Destroy();
    crafted_post.Destroy();
    EXPECT_EQ(deaths, 1) << "killed, with its loot and death";
    EXPECT_EQ(destroyed, 1);
    // Both objects have left the list once this step is over.
    w.world.Step(0.02f);
    EXPECT_TRUE(Craftable::GetAll().empty());
}

}  // namespace
}  // namespace Tillora

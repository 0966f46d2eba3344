/*
 * Checks a stack whose count lives in the save under its uid, or in the stack itself when it has
 * no uid. Pile builds one in a running world, and the tests change the count, run frames or
 * reload, and read back the count and whether the mesh shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tillora/world/fixtures/ItemWorld.h"
#include "tillora/world/items/ItemStack.h"

namespace Tillora {
namespace {

// A log pile in the active scene: a uid, a selectable, a stack of berries and its mesh.
ItemStack& Pile(fixtures::ItemWorld& w, const std::string& uid, int start) {
    platform::SceneObject& o = w.g.world.CreateObject("Pile");
    // Inactive until uid, item and start count are set, so the stack does not start without them.
    o.SetActive(false);
    o.AddComponent<UniqueID>().unique_id = uid;
    o.AddComponent<Selectable>();
    ItemStack& pile = o.AddComponent<ItemStack>();
    pile.item = w.berry;
    pile.item_start = start;
    pile.item_mesh = &w.g.world.CreateObject("Logs", &o);
    o.SetActive(true);
    return pile;
}

TEST(ItemStackCount, StartsOnceAtItsStartCountAndKeepsAnEmptiedCountAcrossLoads) {
    fixtures::ItemWorld w;
    w.Start();
    ItemStack* pile = &Pile(w, "pile-1", 4);
    w.g.Run(0.04f);
    EXPECT_EQ(pile->GetItemCount(), 4);
    EXPECT_TRUE(pile->item_mesh->activeSelf());
    // Taking 9 from 4 stops at 0.
    pile->RemoveItem(9);
    EXPECT_EQ(pile->GetItemCount(), 0);
    // The mesh is switched in the frame update, not by the removal, so a frame has to pass first.
    w.g.Run(0.02f);
    EXPECT_FALSE(pile->item_mesh->activeSelf());

    w.Reload();
    // The pile is not part of the scene, so it is built anew after the load and the old pointer is
    // replaced.
    pile = &Pile(w, "pile-1", 4);
    w.g.Run(0.04f);
    EXPECT_EQ(pile->GetItemCount(), 0) << "an existing count is never reset";
    pile->AddItem(30);
    EXPECT_EQ(w.g.Data().GetCustomInt("pile-1_count"), 30) << "the stack itself has no upper bound";
    w.g.Game().Pause();
    w.g.Run(0.02f);
    EXPECT_TRUE(pile->item_mesh->activeSelf()) << "the mesh follows the count while paused too";
}

TEST(ItemStackCount, StacksWithoutUidShareNoSavedCount) {
    fixtures::ItemWorld w;
    w.Start();
    ItemStack& first = Pile(w, "", 2);
    ItemStack& second = Pile(w, "", 5);
    w.g.Run(0.04f);
    first.AddItem(3);
    EXPECT_EQ(first.GetCountUID(), "");
    EXPECT_EQ(first.GetItemCount(), 5);
    EXPECT_EQ(second.GetItemCount(), 5);
    // Both counts are 5 here, so only this step tells them apart: with a shared count the first
    // would drop to 4 as well.
    second.RemoveItem(1);
    EXPECT_EQ(first.GetItemCount(), 5);
    EXPECT_FALSE(w.g.Data().HasCustomInt("_count"));
    EXPECT_EQ(ItemStack::GetNearest(first.transform().position(), 1), &first) << "the first of equal candidates";
}

}  // namespace
}  // namespace Tillora

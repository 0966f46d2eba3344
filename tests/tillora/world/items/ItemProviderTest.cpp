/*
 * Checks a provider that regrows its items over game time, saves its count under its uid and hands
 * out one item per use. Bush builds such a provider in a running world; the tests then let time
 * pass with Run, where one second is one game hour, and compare the count, the saved number and
 * the visible models. A saved count has to be in place before the provider starts, because that is
 * when it replaces the count set on the object.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/ItemWorld.h"
#include "tillora/world/items/ItemProvider.h"

namespace Tillora {
namespace {

// A bush of `count` berries with a uid, a selectable and two berry models.
ItemProvider& Bush(fixtures::ItemWorld& w, const std::string& uid, int count) {
    platform::SceneObject& o = w.g.world.CreateObject("Bush");
    // Kept inactive until the uid, count and models are set, so that the components do not start
    // with half of their values.
    o.SetActive(false);
    o.AddComponent<UniqueID>().unique_id = uid;
    o.AddComponent<Selectable>();
    ItemProvider& bush = o.AddComponent<ItemProvider>();
    bush.nb_item = count;
    bush.items = {w.berry};
    for (int i = 0; i < 2; ++i) bush.item_models.emplace_back(&w.g.world.CreateObject("Berry model", &o));
    o.SetActive(true);
    return bush;
}

TEST(ItemProviderRegrowth, RefillsOneItemPerSpawnTimeUpToItsMaximumAndSavesEachStep) {
    fixtures::ItemWorld w;
    w.Start();
    ItemProvider& bush = Bush(w, "bush-1", 0);
    w.g.Run(0.1f);
    EXPECT_FALSE(bush.item_models[0]->activeSelf());
    EXPECT_FALSE(w.g.Data().HasCustomInt("bush-1_amount")) << "nothing saved before the first step";

    w.g.Run(2.0f);   // two game hours and a little more
    EXPECT_EQ(bush.GetNbItem(), 1);
    EXPECT_EQ(w.g.Data().GetCustomInt("bush-1_amount"), 1);
    EXPECT_TRUE(bush.item_models[0]->activeSelf());
    EXPECT_FALSE(bush.item_models[1]->activeSelf());
    // Now at 6.1 hours: the steps at 4 and 6 have brought the count from 1 to 3. There are only
    // two models, so the third item has none of its own.
    w.g.Run(4.0f);
    EXPECT_EQ(bush.GetNbItem(), 3);
    EXPECT_TRUE(bush.item_models[1]->activeSelf());

    // Full: the count stays while its save is written again; a take does not restart the time.
    w.g.Data().SetCustomInt("bush-1_amount", 99);
    w.g.Run(1.0f);
    // Taken at 7.1 hours; the new count 3 - 1 = 2 replaces the 99 in the save.
    bush.RemoveItem();
    EXPECT_EQ(w.g.Data().GetCustomInt("bush-1_amount"), 2);
    // Now at 8.2 hours: the step due at 8 has come, though only 1.1 hours have passed since the
    // take.
    w.g.Run(1.1f);
    EXPECT_EQ(bush.GetNbItem(), 3);
    EXPECT_EQ(w.g.Data().GetCustomInt("bush-1_amount"), 3);

    w.g.Game().Pause();
    // A take still works while paused; the three seconds after it are longer than one spawn time,
    // so a running clock would have refilled the bush.
    bush.RemoveItem();
    w.g.Run(3.0f);
    EXPECT_EQ(bush.GetNbItem(), 2) << "no regrowth while paused";
}

TEST(ItemProviderRegrowth, AReloadedProviderTakesItsSavedCountAndOneWithoutUidSavesNothing) {
    fixtures::ItemWorld w;
    w.Start();
    // Written before the bush exists, so the provider finds it on its start and drops its own 3.
    w.g.Data().SetCustomInt("bush-1_amount", 0);
    ItemProvider& bush = Bush(w, "bush-1", 3);
    ItemProvider& loose = Bush(w, "", 3);
    w.g.Run(0.04f);
    EXPECT_EQ(bush.GetNbItem(), 0) << "a saved 0 counts";
    EXPECT_EQ(loose.GetNbItem(), 3);
    EXPECT_EQ(loose.GetAmountUID(), "");
    loose.RemoveItem();
    EXPECT_EQ(loose.GetNbItem(), 2);
    // The bare suffix is checked too, since all providers without a uid would share that key.
    EXPECT_FALSE(w.g.Data().HasCustomInt("_amount"));
    EXPECT_FALSE(w.g.Data().HasCustomInt(""));
}

TEST(ItemProviderUse, AUseTakesOneAfterTheTakeAnimationAndAnEmptyProviderIgnoresIt) {
    fixtures::ItemWorld w;
    w.Start();
    ItemProvider& bush = Bush(w, "bush-1", 1);
    // Long enough that nothing regrows during this test.
    bush.item_spawn_time = 100;
    fixtures::FakePlayerCharacter player(0, {0, 0, 1});
    w.g.Run(0.04f);
    Selectable& select = *bush.GetComponent<Selectable>();
    // The fake player finishes the action within this call, so the count can be checked without
    // running a frame.
    select.Use(player, bush.transform().position());
    EXPECT_EQ(player.anims, (std::vector<std::string>{""})) << "a player without animation part plays the empty name";
    EXPECT_EQ(player.actions, 1);
    EXPECT_EQ(bush.GetNbItem(), 0);
    EXPECT_FALSE(bush.HasItem());
    select.Use(player, bush.transform().position());
    EXPECT_EQ(player.actions, 1) << "nothing left to take";
    // Removing from an empty provider stops at 0 and does not go to -1.
    bush.RemoveItem();
    EXPECT_EQ(bush.GetNbItem(), 0);

    // A provider with an empty pool still loses the unit a use takes.
    bush.items.clear();
    bush.nb_item = 2;
    select.Use(player, bush.transform().position());
    EXPECT_EQ(bush.GetNbItem(), 1);
}

}  // namespace
}  // namespace Tillora

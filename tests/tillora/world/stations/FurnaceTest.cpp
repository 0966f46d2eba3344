/*
 * Drives furnace batches from input to dropped product, with the game clock moved on by hand.
 * PutItem starts or tops up a batch and writes item, quantity, duration and timer to the save
 * under the furnace's uid; running time advances the timer and its progress bar until the product
 * drops at the spawn point and the keys are removed. A new furnace with the same uid picks the
 * batch up from those keys in its first frames. Without a uid the batch lives in memory alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/log/LogCapture.h"
#include "tests/tillora/world/fixtures/StationWorld.h"

namespace Tillora {
namespace {

// Counts the bars among the furnace's direct children instead of asking GetProgress, which returns
// one bar at most and would hide an older one left behind.
int BarsUnder(const Furnace& furnace) {
    int bars = 0;
    const platform::Transform& t = furnace.transform();
    for (int i = 0; i < t.childCount(); ++i) bars += t.GetChild(i)->gameObject().GetComponent<fixtures::StationBar>() ? 1 : 0;
    return bars;
}

TEST(FurnaceBatch, TurnsThreeOreIntoIngotsOverGameTimeResumingFromASaveMidwayWithOneBar) {
    fixtures::StationWorld s;
    Furnace& furnace = s.MakeFurnace("furnace-1");
    s.w.g.Run(0.04f);
    // Three units with a duration of two game hours; the return value is the number of units
    // accepted.
    EXPECT_EQ(furnace.PutItem(*s.ore, *s.ingot, 2, 3), 3);
    EXPECT_EQ(s.w.g.Data().GetCustomString("furnace-1_item"), "ingot");
    EXPECT_EQ(s.w.g.Data().GetCustomInt("furnace-1_quantity"), 3);
    EXPECT_EQ(s.w.g.Data().GetCustomFloat("furnace-1_duration"), 2);
    s.w.g.Run(1.0f);   // one game hour of two
    EXPECT_NEAR(s.w.g.Data().GetCustomFloat("furnace-1_timer"), 1, 0.05f);
    ASSERT_NE(furnace.GetProgress(), nullptr);
    // One hour done of two gives a bar value of 0.5.
    EXPECT_NEAR(dynamic_cast<fixtures::StationBar*>(furnace.GetProgress())->value, 0.5f, 0.05f);

    s.w.Reload();
    ASSERT_TRUE(Furnace::GetAll().empty()) << "the reload rebuilt the scene";
    // The counter is static and still holds the bar made before the reload, so it is reset to
    // count the resumed furnace's bars alone.
    fixtures::StationBar::made = 0;
    Furnace& again = s.MakeFurnace("furnace-1");
    s.w.g.Run(0.04f);
    ASSERT_TRUE(again.HasItem());
    EXPECT_EQ(again.current_item, ItemData::Get("ingot"));
    EXPECT_EQ(again.current_quantity, 3);
    EXPECT_NEAR(again.timer, 1, 0.1f) << "resumed from the saved timer";
    EXPECT_EQ(fixtures::StationBar::made, 1);
    EXPECT_TRUE(Item::GetAllOf(*s.ingot).empty());

    // About one hour was saved, and 0.04 + 1.1 more takes the timer past the duration of 2.
    s.w.g.Run(1.1f);
    EXPECT_FALSE(again.HasItem());
    const auto ingots = Item::GetAllOf(*ItemData::Get("ingot"));
    // The batch drops as one item carrying quantity 3, not as three items.
    ASSERT_EQ(ingots.size(), 1u);
    EXPECT_EQ(ingots[0]->quantity, 3);
    EXPECT_NEAR(ingots[0]->transform().position().x, 2, 0.01f) << "dropped at the spawn point";
    // If a key stayed behind, a later reload could find remains of a batch that has already been
    // delivered.
    for (const char* key : {"furnace-1_timer", "furnace-1_duration"}) EXPECT_FALSE(s.w.g.Data().HasCustomFloat(key)) << key;
    EXPECT_FALSE(s.w.g.Data().HasCustomInt("furnace-1_quantity"));
    EXPECT_FALSE(s.w.g.Data().HasCustomString("furnace-1_item"));
    s.w.g.Run(0.04f);
    EXPECT_EQ(BarsUnder(again), 0) << "the finished batch's bar is gone";
    EXPECT_EQ(again.GetProgress(), nullptr);
    s.w.g.Run(1.0f);
    EXPECT_EQ(Item::GetAllOf(*ItemData::Get("ingot")).size(), 1u) << "an idle furnace makes nothing";
}

TEST(FurnaceBatch, MoreItemsFillTheBatchUpToItsMaximumRestartItsTimeAndKeepOneBar) {
    fixtures::StationWorld s;
    Furnace& furnace = s.MakeFurnace("furnace-1");
    s.w.g.Run(0.04f);
    ASSERT_EQ(furnace.PutItem(*s.ore, *s.ingot, 2, 2), 2);
    s.w.g.Run(1.0f);
    // Two units are in and the batch holds five, so three of the four offered are accepted.
    EXPECT_EQ(furnace.PutItem(*s.ore, *s.ingot, 2, 4), 3);
    EXPECT_EQ(furnace.current_quantity, 5);
    // The hour already spent on the first two units is given up: the enlarged batch starts again
    // from zero.
    EXPECT_EQ(furnace.timer, 0);
    EXPECT_EQ(s.w.g.Data().GetCustomInt("furnace-1_quantity"), 5);
    EXPECT_EQ(furnace.PutItem(*s.ore, *s.ingot, 2, 1), 0) << "full";
    EXPECT_EQ(furnace.CountItemSpace(), 0);
    EXPECT_EQ(furnace.PutItem(*s.wood, *s.w.berry, 2, 1), 0) << "another product";
    s.w.g.Run(0.04f);
    EXPECT_EQ(BarsUnder(furnace), 1) << "the older bar was replaced";

    // Ends the batch without waiting for its time, which frees the furnace for the one-unit case
    // below.
    furnace.FinishItem();
    furnace.quantity_max = 1;
    ASSERT_EQ(furnace.PutItem(*s.ore, *s.ingot, 0.05f, 1), 1);
    EXPECT_EQ(furnace.PutItem(*s.ore, *s.ingot, 0.05f, 1), 0) << "a batch of one refuses the same product";
    s.w.g.Run(0.04f);
    EXPECT_EQ(BarsUnder(furnace), 0) << "a short batch shows no bar";
    s.w.g.Run(0.1f);
    EXPECT_FALSE(furnace.HasItem());
}

// A save is outside input: only a batch of a known product with at least one unit comes back.
TEST(FurnaceBatch, AReloadRecreatesOnlyASavedBatchOfAKnownProductAndAtLeastOneUnit) {
    struct Case {
        const char* name;
        const char* item;
        int quantity;
        bool resumed;
    };
    for (const Case& c : {Case{"sound", "ingot", 2, true}, Case{"none left", "ingot", 0, false},
                          Case{"negative", "ingot", -3, false}, Case{"unknown product", "slag", 2, false}}) {
        fixtures::StationWorld s;
        s.w.g.Data().SetCustomString("furnace-1_item", c.item);
        s.w.g.Data().SetCustomInt("furnace-1_quantity", c.quantity);
        // Halfway through a batch of one hour, so the full hour run below is more than enough to
        // finish it if it was resumed.
        s.w.g.Data().SetCustomFloat("furnace-1_timer", 0.5f);
        s.w.g.Data().SetCustomFloat("furnace-1_duration", 1);
        Furnace& furnace = s.MakeFurnace("furnace-1");
        s.w.g.Run(0.04f);
        EXPECT_EQ(furnace.HasItem(), c.resumed) << c.name;
        s.w.g.Run(1.0f);
        const ItemData* ingot = ItemData::Get("ingot");
        // The sound batch of two units counts as 1 here because it drops as a single stack.
        EXPECT_EQ(Item::GetAllOf(*ingot).size(), c.resumed ? 1u : 0u) << c.name;
    }
}

TEST(FurnaceWithoutUid, LogsTheMissingUidAndWorksInMemoryOnly) {
    fixtures::StationWorld s;
    platform::LogCapture log;
    Furnace& furnace = s.MakeFurnace("");
    s.w.g.Run(0.04f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You must generate the UID to use the furnace feature."));
    EXPECT_EQ(furnace.GetItemUID(), "");
    EXPECT_EQ(furnace.PutItem(*s.ore, *s.ingot, 1, 1), 1);
    // With an empty uid the keys would shrink to their bare suffixes, so these are the names a
    // stray write would use.
    EXPECT_FALSE(s.w.g.Data().HasCustomInt("_quantity"));
    EXPECT_FALSE(s.w.g.Data().HasCustomFloat("_timer"));
    s.w.g.Run(1.1f);
    EXPECT_EQ(Item::GetAllOf(*s.ingot).size(), 1u);
}

}  // namespace
}  // namespace Tillora

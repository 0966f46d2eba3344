/*
 * Starts from a saved stack of two wool packs (6) and two garments (2 and 3), then walks the
 * player to the market and on to the trash, checking what each takes.
 */
#include <gtest/gtest.h>

#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using shop_fixtures::TempDataFolder;

class FarmDropPoints : public FarmTest {};

TEST_F(FarmDropPoints, TheMarketTakesOnlyWoolAndTheTrashTakesTheRest) {
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,2,6,3]}");
    Load();
    ASSERT_EQ(CarriedCount(), 4);
    ASSERT_TRUE(WalkUntil([&] { return Object("Market").transform().position(); }, [&] { return CarriedCount() == 2; }));
    // The extra second gives a market that also took garments time to show it.
    RunFor(1.0f);
    EXPECT_EQ(CarriedCount(), 2) << "garments stay on the stack";
    EXPECT_EQ(StackFile(), "{\"stacks\":[2,3]}");
    EXPECT_EQ(Object("Market/LandingPoint").transform().childCount(), 2) << "the packs land on the market";

    ASSERT_TRUE(WalkUntil([&] { return Object("Trash").transform().position(); }, [&] { return CarriedCount() == 0; }));
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");
}

}  // namespace
}  // namespace farm_tests

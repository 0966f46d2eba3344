/*
 * Walks the player across the grass field and out again, summing harvest over the tiles to see a
 * strip cut and later grown back.
 */
#include <gtest/gtest.h>

#include "shop/grass/Grass.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

class FarmGrass : public FarmTest {
protected:
    int Cut() {
        int cut = 0;
        // Passing true takes in inactive tiles too.
        for (Grass* tile : Object("GrassField").GetComponentsInChildren<Grass>(true)) cut += tile->harvest;
        return cut;
    }
};

TEST_F(FarmGrass, WalkingThroughTheFieldCutsItAndItGrowsBack) {
    Load();
    ASSERT_EQ(Object("GrassField").GetComponentsInChildren<Grass>(true).size(), 36u);
    EXPECT_EQ(Cut(), 0);
    ASSERT_TRUE(WalkTo(platform::Vector3(12, 0, 14), 0.3f));
    ASSERT_TRUE(WalkTo(platform::Vector3(20, 0, 14), 0.3f));
    const int cut = Cut();
    EXPECT_GE(cut, 4) << "the saw at the player's feet cuts the tiles it passes";
    EXPECT_LT(cut, 36);
    // The player leaves before the wait, since one standing in the field could keep cutting.
    ASSERT_TRUE(WalkTo(platform::Vector3(20, 0, 0), 0.3f));
    EXPECT_TRUE(WaitFor([&] { return Cut() == 0; }, 20)) << "cut tiles grow back";
}

}  // namespace
}  // namespace farm_tests

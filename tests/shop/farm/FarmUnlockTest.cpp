#include <gtest/gtest.h>

#include "platform/storage/StoredSettings.h"
#include "shop/sales/ClothesStand.h"
#include "shop/money/MoneySystem.h"
#include "shop/areas/UnlockableArea.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

class FarmUnlock : public FarmTest {
protected:
    bool DressStationsShown() {
        return Object("DressMachine").activeSelf() && Object("DressMachineShelf").activeSelf() &&
               Object("DressStand").activeSelf();
    }
};

TEST_F(FarmUnlock, CoinsPaidIntoTheAreaOpenTheDressStations) {
    platform::StoredSettings::SetInt("CoinValue", 250);
    Load();
    RunFor(0.5f);
    auto& area = Get<UnlockableArea>("DressArea");
    EXPECT_FALSE(DressStationsShown());
    EXPECT_FALSE(area.isUnlocked);

    ASSERT_TRUE(WalkUntil([&] { return area.transform().position(); }, [&] { return area.isUnlocked; }, 60))
        << "coins fly from the hat while the player stands in the area";
    EXPECT_TRUE(DressStationsShown());
    EXPECT_FALSE(area.gameObject().activeSelf());
    EXPECT_EQ(StationFile("DressArea"), "[{\"paramaterName\":\"currentPrice\",\"parameterValue\":\"200\"}]");
    RunFor(1.0f);
    EXPECT_EQ(MoneySystem::coinValue, 50);
    EXPECT_EQ(platform::StoredSettings::GetInt("CoinValue"), 50);

    RestartFarm();
    RunFor(0.5f);
    EXPECT_TRUE(DressStationsShown()) << "a bought area stays bought";
    EXPECT_TRUE(Get<UnlockableArea>("DressArea").isUnlocked);
    EXPECT_EQ(MoneySystem::coinValue, 50);
    EXPECT_EQ(Get<ClothesStand>("DressStand").clothesType, StackType::Dress);
}

TEST_F(FarmUnlock, TooFewCoinsLeaveTheAreaPartlyPaid) {
    platform::StoredSettings::SetInt("CoinValue", 30);
    Load();
    RunFor(0.5f);
    auto& area = Get<UnlockableArea>("DressArea");
    ASSERT_TRUE(WalkUntil([&] { return area.transform().position(); }, [&] { return MoneySystem::coinValue == 0; }, 30));
    RunFor(1.0f);
    EXPECT_FALSE(area.isUnlocked);
    EXPECT_FALSE(DressStationsShown());
    EXPECT_EQ(StationFile("DressArea"), "[{\"paramaterName\":\"currentPrice\",\"parameterValue\":\"30\"}]");
}

}  // namespace
}  // namespace farm_tests

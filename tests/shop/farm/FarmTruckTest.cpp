#include <gtest/gtest.h>

#include "platform/ui/Text.h"
#include "shop/money/MoneySystem.h"
#include "shop/truck/TruckMarket.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using shop_fixtures::TempDataFolder;

class FarmTruck : public FarmTest {};

// A full load of wool for the truck: the packs go onto its bed, the worker walks to the cash
// point and pays 10 money packs of 50 coins, walks to the door and the truck drives off, then
// comes back empty.
TEST_F(FarmTruck, ATruckLoadOfWoolIsSoldFor500Coins) {
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,6,6,6,6,6,6,6,6,6]}");
    Load();
    ASSERT_EQ(CarriedCount(), 10);
    auto& truck = Get<TruckMarket>("Truck");
    ASSERT_TRUE(WalkUntil([] { return platform::Vector3(-17, 0, -8); }, [&] { return truck.currentCapacity == 10; }));
    EXPECT_EQ(StationFile("Truck"), "[{\"paramaterName\":\"woolPackCount\",\"parameterValue\":\"10\"}]");
    ASSERT_TRUE(WalkTo(platform::Vector3(-10, 0, -4)));
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");

    ASSERT_TRUE(WaitFor([&] { return Object("Truck/Exhaust").activeSelf(); }, 20)) << "the worker pays and the truck leaves";
    EXPECT_EQ(StationFile("Truck"), "[{\"paramaterName\":\"woolPackCount\",\"parameterValue\":\"0\"},"
                                    "{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"}]");
    ASSERT_TRUE(WaitFor([] { return MoneySystem::coinValue == 600; }, 10)) << "10 money packs of 50 coins";
    ASSERT_TRUE(WaitFor([&] { return !truck.active; }, 30)) << "the truck comes back";
    EXPECT_EQ(truck.currentCapacity, 0);
    EXPECT_EQ(Get<platform::Text>("Truck/Sign/Canvas/Capacity").text, "0/10");
    EXPECT_TRUE(Object("Truck/Worker").activeSelf());
    EXPECT_EQ(MoneySystem::coinValue, 600);
}

}  // namespace
}  // namespace farm_tests

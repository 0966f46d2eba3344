/*
 * Follows the goods of one sheep through the whole shop, from wool to garments to coins. Each
 * stage walks the player to a station, waits for a count in the live objects to change, then
 * compares the saved files with the exact text expected. The stages depend on each other: every
 * one starts with what the stage before it left on the stack, the shelf, the stand or the till.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/ui/Text.h"
#include "shop/sales/CashRegister.h"
#include "shop/production/ClothesProducer.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/sales/ClothesStand.h"
#include "shop/money/MoneySystem.h"
#include "shop/sheep/Sheep.h"
#include "shop/stack/StackSystem.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using platform::Vector3;

// Station files as the shop writes them.
std::string Pairs(std::initializer_list<std::pair<const char*, const char*>> pairs) {
    // A size above 1 means a record already follows the bracket, so a comma is due; an empty list
    // gives "[]". The result is compared as plain text, so callers must give the pairs in the
    // order the station writes them.
    std::string text = "[";
    for (const auto& [name, value] : pairs) {
        if (text.size() > 1) text += ",";
        text += std::string("{\"paramaterName\":\"") + name + "\",\"parameterValue\":\"" + value + "\"}";
    }
    return text + "]";
}

class FarmRoad : public FarmTest {
protected:
    // Reads the balance from the settings file rather than from MoneySystem, so it shows what was
    // really saved. A missing key throws and fails the test.
    int StoredCoins() {
        auto settings = nlohmann::json::parse(shop_fixtures::TempDataFolder::Read(folder / "settings.json"));
        return settings.at("CoinValue").at("int").get<int>();
    }
};

// The road of one sheep: shear, two packs stacked, into the machine, garments onto a stand, a
// customer pays, two money packs collected for 20 coins. Every file is checked at each stage.
TEST_F(FarmRoad, OneSheepFromFleeceToCoins) {
    Load();
    RunFor(0.3f);  // the stations have been restored (no files: nothing written)
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");
    EXPECT_EQ(MoneySystem::coinValue, 100);
    for (const char* station : {"TShirtMachine", "TShirtMachineShelf", "TShirtStand", "CashRegister"}) {
        EXPECT_EQ(StationFile(station), "<none>") << station;
    }

    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus != Sheep::SheepStatus::Available; }))
        << "the circle fills while the player stands by the sheep";
    ASSERT_TRUE(WaitFor([&] { return LooseWoolPacks() == 2; }, 3)) << "the sheep throws 2 packs";
    ASSERT_TRUE(WalkUntil([&] { return NearestLooseWoolPack(); }, [&] { return CarriedCount() == 2; }));
    // Here and below, the short run after a count changes leaves time for the files to be written
    // before they are read.
    RunFor(0.5f);
    EXPECT_EQ(StackFile(), "{\"stacks\":[6,6]}");

    ASSERT_TRUE(WalkUntil([&] { return Object("TShirtMachine").transform().position(); },
                          [&] { return CarriedCount() == 0; }))
        << "the packs fly into the machine";
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");
    // Both packs are counted as wool waiting in the machine; the count falls to 0 once they have
    // become garments.
    EXPECT_EQ(StationFile("TShirtMachine"), Pairs({{"woolCount", "2"}, {"firstWoolPackLoaded", "true"}}));

    auto& shelf = Get<ClothesProducerStorage>("TShirtMachineShelf");
    ASSERT_TRUE(WaitFor([&] { return shelf.currentCapacity == 2; }, 10)) << "one garment per pack";
    RunFor(0.5f);
    EXPECT_EQ(StationFile("TShirtMachine"), Pairs({{"woolCount", "0"}, {"firstWoolPackLoaded", "true"}}));
    EXPECT_EQ(StationFile("TShirtMachineShelf"), Pairs({{"clothesCount", "2"}}));

    ASSERT_TRUE(WalkUntil([&] { return shelf.transform().position(); }, [&] { return CarriedCount() == 2; }));
    RunFor(0.5f);
    EXPECT_EQ(StackFile(), "{\"stacks\":[2,2]}");
    EXPECT_EQ(StationFile("TShirtMachineShelf"), Pairs({{"clothesCount", "0"}}));
    // Taking the first garments off the shelf adds onboardingCompleted to the machine's file, not
    // to the shelf's own.
    EXPECT_EQ(StationFile("TShirtMachine"),
              Pairs({{"woolCount", "0"}, {"firstWoolPackLoaded", "true"}, {"onboardingCompleted", "true"}}));

    auto& stand = Get<ClothesStand>("TShirtStand");
    ASSERT_TRUE(WalkUntil([&] { return stand.transform().position(); }, [&] { return CarriedCount() == 0; }));
    RunFor(0.5f);
    EXPECT_EQ(StackFile(), "{\"stacks\":[]}");
    // At the stand the onboarding record comes before the count, while at the machine it comes
    // last.
    EXPECT_EQ(StationFile("TShirtStand"), Pairs({{"onboardingCompleted", "true"}, {"productCount", "2"}}));

    ASSERT_TRUE(WalkTo(Vector3(2, 0, -6)));  // out of the customers' way, clear of every station
    auto& till = Get<CashRegister>("CashRegister");
    ASSERT_TRUE(WaitFor([&] { return till.currentCapacity == 2; }, 60)) << "a customer buys one and pays";
    RunFor(1.0f);
    // One of the two garments was sold, which leaves 1 on the stand and puts 2 money packs at the
    // till.
    EXPECT_EQ(StationFile("TShirtStand"), Pairs({{"onboardingCompleted", "true"}, {"productCount", "1"}}));
    EXPECT_EQ(StationFile("CashRegister"), Pairs({{"moneyCount", "2"}, {"onboardingCompleted", "true"}}));
    // Money lying at the till is not yet part of the balance.
    EXPECT_EQ(MoneySystem::coinValue, 100);

    ASSERT_TRUE(WalkUntil([&] { return till.transform().position(); }, [&] { return till.currentCapacity == 0; }));
    // The till empties before the coins are all counted, hence a second wait. Two packs add 20
    // coins, 10 each, to the starting 100.
    ASSERT_TRUE(WaitFor([&] { return MoneySystem::coinValue == 120; }, 5));
    // Running on after 120 is reached would show a pack being counted twice.
    RunFor(1.0f);
    EXPECT_EQ(MoneySystem::coinValue, 120);
    EXPECT_EQ(StoredCoins(), 120);
    EXPECT_EQ(StationFile("CashRegister"), Pairs({{"moneyCount", "0"}, {"onboardingCompleted", "true"}}));
    EXPECT_EQ(Get<platform::Text>("Canvas/Money/MoneyText").text, "120");
}

}  // namespace
}  // namespace farm_tests

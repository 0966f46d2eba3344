/*
 * Checks that a farm closed in mid-play comes back the same. The test lays down files as an
 * earlier session would have left them, loads the farm, plays on, then restarts and compares. Two
 * snapshots carry the comparison: Capture reads the live stations and the balance, while Files
 * reads the raw text on disk. Both are taken once before the restart and must match what is read
 * after it.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/sales/CashRegister.h"
#include "shop/production/ClothesProducer.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/sales/ClothesStand.h"
#include "shop/money/MoneySystem.h"
#include "shop/sheep/Sheep.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "shop/truck/TruckMarket.h"
#include "shop/areas/UnlockableArea.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

using shop_fixtures::TempDataFolder;

// A session that left state in every kind of station; the files written by an earlier session
// are laid down first, then the player shears, carries two packs and pays into the area.
class FarmRestart : public FarmTest {
protected:
    // Each name serves both as a scene object and as the key to its station file. Files() compares
    // just the stations listed here, so a new kind of station has to be added to be covered.
    const std::vector<std::string> stations{"DressArea", "TShirtMachine", "TShirtMachineShelf", "TShirtStand",
                                            "CashRegister", "Truck"};
    void LayDownEarlierSession() {
        // Builds one name and value record. The key spelling "paramaterName" is the one the
        // station files use, so it has to stay as it is.
        auto pair = [](const char* name, const char* value) {
            return std::string("{\"paramaterName\":\"") + name + "\",\"parameterValue\":\"" + value + "\"}";
        };
        // currentPrice holds what has been paid so far, not what is left: 20 here makes the sign
        // read 200 - 20 = 180.
        TempDataFolder::Write(folder.Station("DressArea"), "[" + pair("currentPrice", "20") + "]");
        TempDataFolder::Write(folder.Station("TShirtMachine"),
                              "[" + pair("woolCount", "0") + "," + pair("firstWoolPackLoaded", "true") + "]");
        TempDataFolder::Write(folder.Station("TShirtMachineShelf"), "[" + pair("clothesCount", "3") + "]");
        TempDataFolder::Write(folder.Station("TShirtStand"), "[" + pair("productCount", "2") + "]");
        TempDataFolder::Write(folder.Station("CashRegister"), "[" + pair("moneyCount", "4") + "]");
        TempDataFolder::Write(folder.Station("Truck"), "[" + pair("woolPackCount", "3") + "]");
        // The balance lives in the stored settings, not in a station file.
        platform::StoredSettings::SetInt("CoinValue", 90);
    }
    std::map<std::string, std::string> Files() {
        std::map<std::string, std::string> files;
        for (const auto& s : stations) files[s] = StationFile(s);
        files["StackData.txt"] = StackFile();
        return files;
    }
    // What a player sees of each station.
    struct State {
        int paid, machine, shelf, stand, till, truck, coins;
        // Compares all seven numbers, so a field added to State is compared too, but Capture must
        // fill it and PrintTo must print it.
        bool operator==(const State&) const = default;
        friend void PrintTo(const State& s, std::ostream* out) {
            *out << "{paid " << s.paid << ", machine " << s.machine << ", shelf " << s.shelf << ", stand " << s.stand
                 << ", till " << s.till << ", truck " << s.truck << ", coins " << s.coins << "}";
        }
    };
    State Capture() {
        // The values follow the order in which State declares its fields. They are all ints, so
        // two swapped entries would still compile.
        State st{Get<UnlockableArea>("DressArea").currentPrice, Get<ClothesProducer>("TShirtMachine").currentCapacity,
                 Get<ClothesProducerStorage>("TShirtMachineShelf").currentCapacity,
                 Get<ClothesStand>("TShirtStand").CurrentProductCapacity(),
                 Get<CashRegister>("CashRegister").currentCapacity, Get<TruckMarket>("Truck").currentCapacity,
                 MoneySystem::coinValue};
        // The looks follow the numbers.
        EXPECT_EQ(Get<ClothesProducerStorage>("TShirtMachineShelf").stack.items.size(), static_cast<size_t>(st.shelf));
        EXPECT_EQ(Get<ClothesStand>("TShirtStand").stack.items.size(), static_cast<size_t>(st.stand));
        EXPECT_EQ(Get<platform::Text>("DressArea/Sign/Canvas/Price").text, std::to_string(200 - st.paid));
        EXPECT_EQ(Get<platform::Text>("Truck/Sign/Canvas/Capacity").text, std::to_string(st.truck) + "/10");
        EXPECT_EQ(Get<platform::Text>("Canvas/Money/MoneyText").text, std::to_string(st.coins));
        return st;
    }
};

TEST_F(FarmRestart, EveryStationTheStackAndTheBalanceComeBack) {
    LayDownEarlierSession();
    Load();
    RunFor(0.5f);
    // These are the numbers laid down above, in State's order: 20 paid, an empty machine, 3 on the
    // shelf, 2 on the stand, 4 at the till, 3 in the truck and 90 coins.
    EXPECT_EQ(Capture(), (State{20, 0, 3, 2, 4, 3, 90}));

    Sheep& sheep = Get<Sheep>("Sheep1");
    ASSERT_TRUE(WalkUntil([&] { return sheep.transform().position(); },
                          [&] { return sheep.sheepStatus != Sheep::SheepStatus::Available; }));
    ASSERT_TRUE(WaitFor([&] { return LooseWoolPacks() == 2; }, 3));
    ASSERT_TRUE(WalkUntil([&] { return NearestLooseWoolPack(); }, [&] { return CarriedCount() == 2; }));
    auto& area = Get<UnlockableArea>("DressArea");
    // Payment runs on while the player stands in the area, so the total may pass 40 before the
    // walk ends. The checks below therefore use the amount really paid: with 45 paid, 25 of it is
    // new and 90 - 25 = 65 coins must remain.
    ASSERT_TRUE(WalkUntil([&] { return area.transform().position(); }, [&] { return area.currentPrice >= 40; }));
    // Stepping off the area ends the payment, so the snapshots below are taken of a farm at rest.
    ASSERT_TRUE(WalkTo(platform::Vector3(14, 0, -6)));
    RunFor(1.0f);
    const State left = Capture();
    EXPECT_GE(left.paid, 40);
    EXPECT_EQ(left.coins, 90 - (left.paid - 20));
    const auto before = Files();
    EXPECT_EQ(before.at("StackData.txt"), "{\"stacks\":[6,6]}");

    RestartFarm();
    RunFor(0.5f);
    EXPECT_EQ(Capture(), left);
    ASSERT_EQ(CarriedCount(), 2);
    for (const auto& item : Stack().stack.items) EXPECT_EQ(item->stackType, StackType::WoolPack);
    EXPECT_EQ(Get<platform::Text>("Canvas/ItemPanel/WoolPack/Count").text, "2");
    // Compared as text, so even a rewrite with the same values in another order would fail.
    EXPECT_EQ(Files(), before) << "restoring writes nothing";
}

}  // namespace
}  // namespace farm_tests

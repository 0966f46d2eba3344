#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>

#include "shop/money/MoneySystem.h"
#include "tests/shop/farm/FarmTest.h"

namespace farm_tests {
namespace {

namespace fs = std::filesystem;

// A second farm in the same process starts as a new process would: the same steered session over an
// emptied data folder leaves every file byte for byte as the first one did.
class FarmTwice : public FarmTest {
protected:
    struct Leg {
        const char* object;
        float dwell;  // seconds spent at the station once reached
    };
    static constexpr Leg kRound[] = {{"Sheep1", 2.5f}, {"Sheep2", 2.5f}, {"TShirtMachine", 3.0f},
                                     {"TShirtMachineShelf", 2.0f}, {"TShirtStand", 2.0f}, {"CashRegister", 2.0f},
                                     {"Sheep3", 2.5f}, {"Truck", 3.0f}};

    // Round the stations for the game seconds given; answers every file of the data folder by path.
    std::map<std::string, std::string> Session(double seconds) {
        Load();
        size_t leg = 0;
        double dwellUntil = -1;
        while (world->clock().time < seconds) {
            const platform::Vector3 to = Object(kRound[leg].object).transform().position() - PlayerPosition();
            const float distance = std::hypot(to.x, to.z);
            if (dwellUntil < 0 && distance < 1.0f) dwellUntil = world->clock().time + kRound[leg].dwell;
            if (dwellUntil >= 0 && world->clock().time >= dwellUntil) {
                leg = (leg + 1) % std::size(kRound);
                dwellUntil = -1;
            }
            const bool walk = dwellUntil < 0 && distance > 0.05f;
            Stick(walk ? platform::Vector2(to.x, to.z) / distance : platform::Vector2::zero);
            Frame();
        }
        coins.push_back(MoneySystem::coinValue);
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (entry.is_regular_file()) {
                files[fs::relative(entry.path(), folder.Path()).generic_string()] =
                    shop_fixtures::TempDataFolder::Read(entry.path().string());
            }
        }
        return files;
    }

    void EmptyDataFolder() {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
    }

    std::vector<int> coins;
};

TEST_F(FarmTwice, SecondFarmInTheProcessWritesWhatTheFirstDid) {
    constexpr double kSeconds = 150;
    const std::map<std::string, std::string> first = Session(kSeconds);
    ASSERT_TRUE(first.contains("Data/TShirtStand")) << "the round reached the stand";
    world.reset();
    EmptyDataFolder();
    Restart();
    const std::map<std::string, std::string> second = Session(kSeconds);

    EXPECT_EQ(coins[0], coins[1]);
    for (const auto& [path, text] : first) {
        auto other = second.find(path);
        if (other == second.end()) {
            ADD_FAILURE() << path << " is missing after the second farm";
        } else {
            EXPECT_EQ(other->second, text) << path;
        }
    }
    for (const auto& [path, text] : second) EXPECT_TRUE(first.contains(path)) << path << " is new";
}

}  // namespace
}  // namespace farm_tests

/*
 * Runs a machine that turns wool packs into shirts and checks the packs it takes, the garments it
 * puts on its shelf and the counts it saves. A test writes any saved files first, then Open builds
 * the scene and runs past the restore, and then the player may be placed at the machine or its
 * shelf. Results are read from the live objects as well as from the station files, where the wool
 * count still includes the pack being worked on. Reopen plays a quit and restart on the same
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Operations.h"
#include "platform/core/World.h"
#include "shop/production/ClothesProducer.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/station/DataSystem.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "shop/sheep/WoolPack.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

// Machine and shelf are 4 units apart, so a player placed at one does not trade with the other.
const Vector3 kMachineAt(-8, 0, 0);
const Vector3 kShelfAt(-8, 0, 4);

class ClothesProducerTest : public ShopTest {
protected:
    // Files are written before the scene starts; the stations are restored 0.2 s in.
    void Open(int capacity = 10, int shelfCapacity = 4) {
        scene = std::make_unique<SalesScene>(*world);
        machine = scene->AddMachine("Machine", StackType::TShirt, capacity, shelfCapacity, kMachineAt);
        // The listeners are added before time runs, so events raised during the restore are
        // counted too.
        machine.producer->firstWoolPackLoadedEvent.AddListener([this] { ++firstPackEvents; });
        machine.producer->onboardingCompletedEvent.AddListener([this] { ++onboardingEvents; });
        RunFor(0.22f);
    }
    void Reopen(int capacity = 10, int shelfCapacity = 4) {
        // The scene is built on the world and has to go before the restart. Zeroed counters then
        // hold the events of the new run alone.
        scene.reset();
        Restart();
        firstPackEvents = onboardingEvents = 0;
        Open(capacity, shelfCapacity);
    }
    // Takes the bare comma-separated type numbers, 6 for a wool pack and 2 for a shirt.
    void Carry(const std::string& stacks) { TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[" + stacks + "]}"); }
    // Returns a text in brackets when the file or the key is missing, so a test can tell a count
    // that was never written from a saved 0.
    std::string Value(const std::string& file, const std::string& key) const {
        if (!TempDataFolder::Exists(folder.Station(file))) return "(no file)";
        for (const DataInfo& pair : DataSystem::ParsePairs(TempDataFolder::Read(folder.Station(file)))) {
            if (pair.paramaterName == key) return pair.parameterValue;
        }
        return "(no key)";
    }
    std::string WoolCount() const { return Value("Machine", "woolCount"); }
    std::string ClothesCount() const { return Value("MachineShelf", "clothesCount"); }
    int PacksOutOfPool() const {
        int packs = 0;
        for (WoolPack* pack : world->FindObjectsOfType<WoolPack>()) packs += pack->gameObject().activeInHierarchy();
        return packs;
    }

    std::unique_ptr<SalesScene> scene;
    MachineParts machine;
    int firstPackEvents = 0;
    int onboardingEvents = 0;
};

TEST_F(ClothesProducerTest, ThePlayerHandsOverItsWoolPacksOnePerFlightAndKeepsItsGarment) {
    Carry("6,6,2,6");
    Open();
    scene->PlacePlayer(kMachineAt);
    std::vector<std::string> woolCounts;
    std::vector<std::string> clothesCounts;
    // 250 frames of 0.02 s cover 5 s. A count is noted when it differs from the last one noted, so
    // the lists show the order of changes whatever frame they fall in.
    for (int frame = 0; frame < 250; ++frame) {
        world->Step(0.02f);
        if (woolCounts.empty() || woolCounts.back() != WoolCount()) woolCounts.push_back(WoolCount());
        if (clothesCounts.empty() || clothesCounts.back() != ClothesCount()) clothesCounts.push_back(ClothesCount());
    }
    // Each pack counts until its garment is made.
    EXPECT_EQ(woolCounts, (std::vector<std::string>{"1", "2", "3", "2", "1", "0"}));
    // The shelf's file is first written with the first garment, hence the missing file at the
    // start.
    EXPECT_EQ(clothesCounts, (std::vector<std::string>{"(no file)", "1", "2", "3"}));
    EXPECT_EQ(scene->CarriedTypes(), (std::vector<StackType>{StackType::TShirt}));
    EXPECT_EQ(firstPackEvents, 1);
    EXPECT_EQ(Value("Machine", "firstWoolPackLoaded"), "true");
    EXPECT_FALSE(machine.producer->isProduce);
    EXPECT_EQ(PacksOutOfPool(), 0) << "fed packs return to the pool";
}

TEST_F(ClothesProducerTest, TheRestoreShowsPacksAndGarmentsWithoutTheFirstPackEventAndProducesAtOnce) {
    TempDataFolder::Write(folder.Station("Machine"),
                          "[{\"paramaterName\":\"woolCount\",\"parameterValue\":\"3\"},"
                          "{\"paramaterName\":\"firstWoolPackLoaded\",\"parameterValue\":\"true\"}]");
    TempDataFolder::Write(folder.Station("MachineShelf"), "[{\"paramaterName\":\"clothesCount\",\"parameterValue\":\"2\"}]");
    Open();
    ClothesProducer& producer = *machine.producer;
    ClothesProducerStorage& storage = *machine.storage;
    EXPECT_EQ(PacksOutOfPool(), 3) << "two on the shelf, one on its way into the machine";
    // Three packs were saved, but one has already left the shelf for the machine: 2 here plus 1 on
    // its way in make the wool count of 3.
    EXPECT_EQ(producer.currentCapacity, 2);
    EXPECT_TRUE(producer.isProduce);
    EXPECT_EQ(firstPackEvents, 0);
    EXPECT_TRUE(producer.firstWoolPackLoaded);
    EXPECT_EQ(WoolCount(), "3");
    ASSERT_EQ(storage.currentCapacity, 2);
    for (int i = 0; i < 2; ++i) {
        StackableObject* garment = storage.stack.items[static_cast<size_t>(i)].get();
        EXPECT_EQ(garment->stackType, StackType::TShirt);
        EXPECT_EQ(garment->transform().parent(), &storage.gridSystem->transformList[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(garment->transform().localPosition(), Vector3::zero);
    }

    // One cycle: 0.3 s for the pack's flight, then the production time, then 0.1 s of slack.
    RunFor(0.3f + kProduceSeconds + 0.1f);
    EXPECT_EQ(storage.currentCapacity, 3);
    EXPECT_EQ(ClothesCount(), "3");
    EXPECT_EQ(WoolCount(), "2");
}

TEST_F(ClothesProducerTest, AFullOutputShelfHoldsProductionUntilAGarmentIsTaken) {
    TempDataFolder::Write(folder.Station("Machine"), "[{\"paramaterName\":\"woolCount\",\"parameterValue\":\"2\"}]");
    TempDataFolder::Write(folder.Station("MachineShelf"), "[{\"paramaterName\":\"clothesCount\",\"parameterValue\":\"2\"}]");
    // Two saved garments fill a shelf of 2, so the machine has wool and nowhere to put a shirt.
    Open(10, 2);
    RunFor(2.0f);
    EXPECT_FALSE(machine.producer->isProduce);
    EXPECT_EQ(machine.producer->currentCapacity, 2);
    EXPECT_TRUE(machine.producer->anim->IsInState("Idle"));
    EXPECT_EQ(WoolCount(), "2");

    scene->PlacePlayer(kShelfAt);
    world->Step(0.02f);
    // The player leaves after one step, so it takes one garment and not also the next one the
    // machine makes.
    scene->SendPlayerAway();
    EXPECT_EQ(scene->CarriedTypes(), (std::vector<StackType>{StackType::TShirt}));
    EXPECT_EQ(ClothesCount(), "1");
    EXPECT_TRUE(machine.producer->isProduce) << "taking a garment restarts the machine";
    EXPECT_EQ(onboardingEvents, 1);
    EXPECT_EQ(Value("Machine", "onboardingCompleted"), "true") << "written into the machine's file";

    RunFor(0.3f + kProduceSeconds + 0.1f);
    EXPECT_EQ(ClothesCount(), "2");
    EXPECT_EQ(WoolCount(), "1");
    EXPECT_FALSE(machine.producer->isProduce) << "full again";

    Reopen(10, 2);
    EXPECT_EQ(onboardingEvents, 1) << "invoked once by the restore";
    EXPECT_TRUE(machine.producer->onboardingCompleted);
}

// A pack counts in "woolCount" until its garment is made, so a quit in the middle of a cycle
// leaves it for the restored machine to make.
TEST_F(ClothesProducerTest, AQuitInTheMiddleOfProductionLosesNoPack) {
    struct Case {
        const char* moment;
        float seconds;
    };
    // 0.1 s falls within the 0.3 s flight, 0.9 s after it.
    for (const Case& c : {Case{"while the pack flies in", 0.1f}, Case{"while the animation plays", 0.9f}}) {
        SCOPED_TRACE(c.moment);
        Carry("6");
        Open();
        scene->PlacePlayer(kMachineAt);
        RunFor(c.seconds);
        ASSERT_TRUE(machine.producer->isProduce);
        EXPECT_EQ(scene->stack->currentCapacity, 0);
        EXPECT_EQ(WoolCount(), "1");
        EXPECT_EQ(ClothesCount(), "(no file)");

        Reopen();
        EXPECT_TRUE(machine.producer->isProduce) << "the restored pack goes in at once";
        RunFor(0.3f + kProduceSeconds + 0.1f);
        EXPECT_EQ(ClothesCount(), "1");
        EXPECT_EQ(WoolCount(), "0");
        EXPECT_EQ(firstPackEvents, 0);
        // The saved counts are removed once the scene is gone, so the second case starts without a
        // shelf file again.
        scene.reset();
        Restart();
        std::filesystem::remove_all(folder.Path() + "/Data");
    }
}

TEST_F(ClothesProducerTest, APackInsideWithAFullInputShelfIsMadeByTheRestoredMachine) {
    TempDataFolder::Write(folder.Station("Machine"), "[{\"paramaterName\":\"woolCount\",\"parameterValue\":\"3\"}]");
    // Saved are 3 packs for an input shelf of 2. The third is taken as already inside the machine:
    // 2 packs are out of the pool, and production runs at once.
    Open(2, 4);
    EXPECT_EQ(machine.producer->currentCapacity, 2);
    EXPECT_EQ(PacksOutOfPool(), 2);
    EXPECT_TRUE(machine.producer->isProduce);
    // No 0.3 s here, as the pack inside needs no flight.
    RunFor(kProduceSeconds + 0.1f);
    EXPECT_EQ(ClothesCount(), "1");
    EXPECT_EQ(WoolCount(), "2") << "one on the shelf, one going in";
    RunFor(2 * (0.3f + kProduceSeconds + 0.1f));
    EXPECT_EQ(ClothesCount(), "3");
    EXPECT_EQ(WoolCount(), "0");
}

TEST_F(ClothesProducerTest, TheFirstPackEventComesOnceAndNotAgainAfterARestart) {
    Carry("6,6");
    Open();
    scene->PlacePlayer(kMachineAt);
    RunFor(1.0f);
    // The pack in the machine has left the shelf count, so it is added back: together they must be
    // the 2 handed over.
    EXPECT_EQ(machine.producer->currentCapacity + (machine.producer->isProduce ? 1 : 0), 2);
    EXPECT_EQ(firstPackEvents, 1);
    Carry("6");
    // The flag saved in the first run survives the restart, so the newly delivered pack raises no
    // event.
    Reopen();
    scene->PlacePlayer(kMachineAt);
    RunFor(3.0f);
    EXPECT_EQ(firstPackEvents, 0);
}

TEST_F(ClothesProducerTest, AStrayEndOfAnimationMakesNothing) {
    Open();
    // The call by name acts like an animation event that arrives while nothing is being produced.
    EXPECT_TRUE(platform::Operations::Invoke(*machine.producer, "EndProduce"));
    world->Step(0.02f);
    EXPECT_EQ(machine.storage->currentCapacity, 0);
    EXPECT_FALSE(TempDataFolder::Exists(folder.Station("MachineShelf")));
}

TEST_F(ClothesProducerTest, AFullInputShelfOrAFullCarriedStackTakesNothing) {
    TempDataFolder::Write(folder.Station("Machine"), "[{\"paramaterName\":\"woolCount\",\"parameterValue\":\"2\"}]");
    TempDataFolder::Write(folder.Station("MachineShelf"), "[{\"paramaterName\":\"clothesCount\",\"parameterValue\":\"1\"}]");
    // Both shelves start full, so production stays held and cannot free a place on the input
    // shelf. Five packs fill the carried stack.
    Carry("6,6,6,6,6");
    Open(2, 1);
    scene->PlacePlayer(kMachineAt);
    RunFor(1.0f);
    EXPECT_EQ(scene->stack->currentCapacity, 5) << "the input shelf is full";
    scene->PlacePlayer(kShelfAt);
    RunFor(1.0f);
    EXPECT_EQ(machine.storage->currentCapacity, 1) << "the carried stack is full";
}

}  // namespace

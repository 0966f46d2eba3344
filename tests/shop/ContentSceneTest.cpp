/*
 * Loads the shop's start-up scene from content files and checks how its parts are connected and in
 * what order saved state comes back. The fixture registers the component types, attaches the
 * catalogue to the world, and then Load brings the scene in. The carried stack is restored in the
 * first frame and the stations some time later, which the tests observe through a journal shared
 * by both shelves.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/log/LogCapture.h"
#include "shop/station/Data.h"
#include "shop/station/DataSystem.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/stack/LerpObject.h"
#include "shop/stack/PoolingSystem.h"
#include "shop/ShopComponents.h"
#include "shop/stack/StackSystem.h"
#include "shop/stack/StackableObject.h"
#include "tests/shop/fixtures/ShelfStation.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::Vector3;

namespace {

// The start-up scene as content describes it: hub, data system, data manager, pool with two
// templates, the player's stack of three cells, the panel and two shelves listed B before A.
class ContentSceneTest : public ShopTest {
protected:
    ContentSceneTest() : catalogue(FARM_SOURCE_DIR "/tests/shop/fixtures/content") {
        RegisterShopComponents();
        RegisterShopComponents();  // a second call changes nothing
        // The shelf is a test class, so it is registered here for the scene file to be able to
        // name it.
        platform::ComponentRegistry::Register<ShelfStation>("ShelfStation");
        catalogue.Attach(*world);
    }
    // Call it after writing any saved files. A failed assertion leaves just this function, so the
    // calling test would carry on.
    void Load() {
        ASSERT_TRUE(world->LoadSceneNow("ShopStartUp"));
        for (const char* name : {"ShelfA", "ShelfB"}) {
            // Set between loading and the first step, so that no restore goes unrecorded.
            world->Find(name)->GetComponent<ShelfStation>()->journal = &journal;
        }
    }
    // Valid only after Load, since it goes through the hub that the scene creates.
    StackSystem& Stack() { return *GameManager::Instance->stackSystem; }

    platform::ContentCatalogue catalogue;
};

TEST_F(ContentSceneTest, TheSceneWiresTheHubAndTheStations) {
    Load();
    GameManager* hub = GameManager::Instance.get();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->stackSystem.get(), world->Find("Stack")->GetComponent<StackSystem>());
    EXPECT_EQ(hub->poolingSystem.get(), world->Find("Pool")->GetComponent<PoolingSystem>());
    EXPECT_FALSE(hub->moneySystem);
    ASSERT_EQ(DataSystem::Instance->data.size(), 2u);
    // ShelfB comes first because the data follows the scene's list and not the names.
    EXPECT_EQ(DataSystem::Instance->data[0]->dataName, "ShelfB.json");
    EXPECT_EQ(Stack().capacity, 3);
    world->Step(0.02f);  // the stack takes its grid at its first frame
    ASSERT_TRUE(Stack().gridSystem);
    EXPECT_EQ(Stack().gridSystem->CellCount(), 3);
    EXPECT_EQ(Stack().stackDataName, "StackData.txt");

    PoolingSystem& pool = *hub->poolingSystem;
    StackableObject* shirt = pool.PopObject(StackType::TShirt);
    ASSERT_NE(shirt, nullptr);
    EXPECT_EQ(shirt->stackType, StackType::TShirt);
    EXPECT_EQ(shirt->stackScale, Vector3(0.8f, 0.8f, 0.8f));
    EXPECT_EQ(shirt->lerpObject.get(), shirt->GetComponent<LerpObject>());
    EXPECT_FLOAT_EQ(shirt->lerpObject->distanceToAmplitudeFunction.Evaluate(3), 0.5f);
}

TEST_F(ContentSceneTest, ARestartRestoresTheStackFirstThenTheStationsInListOrder) {
    // Entry 3 can't be restored and is dropped with a warning; 6 and 2 on either side of it
    // survive in their order.
    TempDataFolder::Write(folder / "StackData.txt", "{\"stacks\":[6,3,2]}");
    // Asks for five items on a shelf that holds two, so the count is cut to 2 and a warning
    // logged.
    TempDataFolder::Write(folder.Station("ShelfA.json"),
                          "[{\"paramaterName\":\"itemCount\",\"parameterValue\":\"5\"}]");
    platform::LogCapture log;
    Load();
    world->Step(0.02f);
    std::vector<StackType> carried;
    for (const auto& item : Stack().stack.items) carried.push_back(item->stackType);
    EXPECT_EQ(carried, (std::vector<StackType>{StackType::WoolPack, StackType::TShirt}));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "dropped the entry 3"));
    // The stack is already back after one frame while neither station has started restoring.
    EXPECT_TRUE(journal.empty());

    RunFor(0.2f);
    EXPECT_EQ(journal, (std::vector<std::string>{"restore b", "restore a"}));
    auto* a = world->Find("ShelfA")->GetComponent<ShelfStation>();
    EXPECT_EQ(a->currentCapacity, 2) << "clamped to the shelf";
    EXPECT_EQ(a->stack.items[1]->transform().position(), Vector3(4.6f, 0, 0));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "restored as 2"));
    auto* b = world->Find("ShelfB")->GetComponent<ShelfStation>();
    EXPECT_EQ(b->gridSystem->CellCount(), 3);
    // Shelf B had no saved file, and restoring it must not create one.
    EXPECT_FALSE(TempDataFolder::Exists(folder.Station("ShelfB.json")));
}

TEST_F(ContentSceneTest, TheBoundCheckDataOperationRestoresNothingTwice) {
    Load();
    RunFor(0.3f);
    auto* a = world->Find("ShelfA")->GetComponent<ShelfStation>();
    // True means that the operation was found by its name and run; the count staying at 1 shows
    // that the repeat restored nothing, and the grid keeps its two cells.
    EXPECT_TRUE(platform::Operations::Invoke(*world->Find("ShelfA"), "CheckData"));
    EXPECT_EQ(a->restoreCount, 1);
    EXPECT_EQ(a->gridSystem->CellCount(), 2);
}

}  // namespace

/*
 * Loads the selling stations from a content scene instead of building them in code, and checks
 * that the references, numbers and event bindings written there reach the components. It then
 * steps the world until the stations have restored themselves, and deposits one money pack to see
 * the register count and save it.
 */
#include <gtest/gtest.h>

#include "platform/content/ComponentRegistry.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/Operations.h"
#include "platform/core/World.h"
#include "shop/sales/CashRegister.h"
#include "shop/production/ClothesProducer.h"
#include "shop/production/ClothesProducerStorage.h"
#include "shop/sales/ClothesStand.h"
#include "shop/sales/CustomerManager.h"
#include "shop/GameManager.h"
#include "shop/grid/GridSystem.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/ShopComponents.h"
#include "shop/sales/StandsController.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;

namespace {

// The selling stations as content describes them: the register, a dress machine with its
// shelf, a skirt stand, the stands controller and the customer manager.
class SalesContentTest : public ShopTest {
protected:
    // The component types have to be registered before a test loads a scene, because the content
    // refers to them.
    SalesContentTest() : catalogue(FARM_SOURCE_DIR "/tests/shop/fixtures/content") {
        RegisterShopComponents();
        catalogue.Attach(*world);
    }
    platform::ContentCatalogue catalogue;
};

TEST_F(SalesContentTest, TheSceneFillsTheStationsAndTheirRestoreRuns) {
    ASSERT_TRUE(world->LoadSceneNow("SalesStations"));
    GameManager* hub = GameManager::Instance.get();
    // Asserted and not merely expected, since everything below goes through the hub and its
    // references.
    ASSERT_NE(hub, nullptr);
    ASSERT_TRUE(hub->moneySystem && hub->cashRegister && hub->standsController && hub->customerManager);
    EXPECT_TRUE(hub->moneySystem->lerpMoneyPrefab);
    EXPECT_EQ(hub->cashRegister->paymentPoint.get(), world->Find("PaymentPoint"));
    // The one bound call comes from the content; the test adds no listener.
    EXPECT_EQ(hub->cashRegister->onboardingCompletedEvent.BoundCallCount(), 1u);

    auto* machine = world->Find("Machine")->GetComponent<ClothesProducer>();
    EXPECT_EQ(machine->clothesType, StackType::Dress);
    EXPECT_EQ(machine->capacity, 6);
    ASSERT_TRUE(machine->clothesProducerStorage);
    EXPECT_EQ(machine->clothesProducerStorage->capacity, 3);
    auto* stand = world->Find("Stand")->GetComponent<ClothesStand>();
    EXPECT_EQ(stand->clothesType, StackType::Skirt);
    EXPECT_EQ(stand->productCapacity, 5);
    // The animation event names its operation as text, so a missing registration would not show up
    // when compiling.
    EXPECT_TRUE(platform::Operations::Exists("EndProduce")) << "the machine's animation event";

    // Twelve steps of 0.02 s make 0.24 s, enough for the restores to finish.
    for (int i = 0; i < 12; ++i) world->Step(0.02f);
    EXPECT_TRUE(machine->activated());
    EXPECT_TRUE(machine->clothesProducerStorage->activated()) << "restored by its machine";
    // The shelf's grid has as many cells as the capacity of 3 that the content gives it.
    EXPECT_EQ(machine->clothesProducerStorage->gridSystem->CellCount(), 3);
    ASSERT_EQ(hub->standsController->activeClothesStands.size(), 1u);
    EXPECT_EQ(hub->cashRegister->gridSystem->CellCount(), 8);

    hub->cashRegister->DepositMoneyPack(platform::Vector3(0, 0, -2));
    // The count and the file are both up to date straight after the deposit, with no step in
    // between.
    EXPECT_EQ(hub->cashRegister->currentCapacity, 1);
    EXPECT_TRUE(TempDataFolder::Exists(folder.Station("CashRegister")));
}

}  // namespace

/*
 * Checks how the cash register stores money packs, pays them out to the player and saves its
 * count, and how a counter greets the player and tracks its taken cells. In the register tests,
 * Open writes an optional saved file, builds the scene and runs past the restore; entering the
 * register then starts a collection. The coins are credited at once, the packs fly off one after
 * another and the shown text follows as they land. The counter tests build their own object beside
 * the same kind of sales scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/sales/CashRegister.h"
#include "shop/grid/GridSystem.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/sales/RegisterSystem.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::StoredSettings;
using platform::Vector3;

namespace {

// Used both as the saved state before a start and as the exact text expected afterwards, so the
// order of the keys matters: the money count first, then the flag.
std::string RegisterFile(const std::string& count, bool onboarding = true) {
    std::string text = "[{\"paramaterName\":\"moneyCount\",\"parameterValue\":\"" + count + "\"}";
    if (onboarding) text += ",{\"paramaterName\":\"onboardingCompleted\",\"parameterValue\":\"true\"}";
    return text + "]";
}

class CashRegisterTest : public ShopTest {
protected:
    // Without an argument the folder stays as it is: a first start finds no file, and a start
    // after a restart finds the one written before.
    void Open(const std::string& saved = {}) {
        if (!saved.empty()) TempDataFolder::Write(folder.Station("CashRegister"), saved);
        scene = std::make_unique<SalesScene>(*world);
        scene->cashRegister->onboardingCompletedEvent.AddListener([this] { ++onboardingEvents; });
        RunFor(0.22f);  // the stations are restored 0.2 s after start
    }
    std::string File() const { return TempDataFolder::Read(folder.Station("CashRegister")); }
    // A copy of the pointers, because a collection empties the register's stack. Collected packs
    // are destroyed, so the pointers must not be used after they land.
    std::vector<LerpMoney*> Packs() const {
        std::vector<LerpMoney*> packs;
        for (const auto& pack : scene->cashRegister->stack.items) packs.push_back(pack.get());
        return packs;
    }
    // Searches the world and not the stack, so packs still in flight count as well.
    int LivePacks() const { return static_cast<int>(world->FindObjectsOfType<LerpMoney>().size()); }
    void EnterRegister() {
        scene->PlacePlayer(Vector3(0, 0, 8));
        // The touch is noticed during a step, so the collection has started when this returns.
        world->Step(0.02f);
    }

    std::unique_ptr<SalesScene> scene;
    int onboardingEvents = 0;
};

TEST_F(CashRegisterTest, TheRestoreLaysTheSavedPacksOnTheCellsWithoutTheEvent) {
    Open(RegisterFile("3"));
    CashRegister& cash = *scene->cashRegister;
    EXPECT_EQ(cash.currentCapacity, 3);
    ASSERT_EQ(cash.stack.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        LerpMoney* pack = cash.stack.items[static_cast<size_t>(i)].get();
        EXPECT_EQ(pack->transform().parent(), &cash.gridSystem->transformList[static_cast<size_t>(i)]->transform());
        EXPECT_EQ(pack->transform().localPosition(), Vector3::zero);
        EXPECT_TRUE(pack->rb->isKinematic);
        EXPECT_FALSE(pack->col->isTrigger);
    }
    EXPECT_EQ(cash.gridSystem->index, 3);
    EXPECT_TRUE(cash.onboardingCompleted);
    EXPECT_EQ(onboardingEvents, 0);
    EXPECT_EQ(File(), RegisterFile("3")) << "a restore writes nothing";
}

TEST_F(CashRegisterTest, DepositsWriteTheCountEachTimeAndTheFlagOnce) {
    Open();
    EXPECT_FALSE(TempDataFolder::Exists(folder.Station("CashRegister")));
    scene->cashRegister->DepositMoneyPack(Vector3(2, 0, 6));
    EXPECT_EQ(File(), RegisterFile("1"));
    EXPECT_EQ(onboardingEvents, 1);
    LerpMoney* first = Packs()[0];
    EXPECT_TRUE(first->IsFlying());
    RunFor(0.32f);
    EXPECT_EQ(first->transform().position(), scene->cashRegister->gridSystem->transformList[0]->transform().position());
    scene->cashRegister->DepositMoneyPack(Vector3(2, 0, 6));
    EXPECT_EQ(File(), RegisterFile("2"));
    EXPECT_EQ(onboardingEvents, 1);
}

// The coins are credited when the collection starts; the flights only show them arriving.
TEST_F(CashRegisterTest, CollectingFourPacksCreditsFortyAndWritesZeroKeepingTheKeyOrder) {
    Open(RegisterFile("4"));
    std::vector<LerpMoney*> packs = Packs();
    std::vector<Vector3> lying;
    for (LerpMoney* pack : packs) lying.push_back(pack->transform().position());

    EnterRegister();
    EXPECT_EQ(File(), RegisterFile("0"));
    // Four packs at 10 coins each on top of the 100 at the start.
    EXPECT_EQ(MoneySystem::coinValue, 140);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 140);
    EXPECT_EQ(scene->moneyText->text, "100") << "shown as the packs land";
    EXPECT_EQ(scene->cashRegister->currentCapacity, 0);
    EXPECT_EQ(scene->cashRegister->stack.Count(), 0);
    EXPECT_EQ(scene->cashRegister->gridSystem->index, 0);

    // 0.06 s is less than the 0.075 s between two departures, so one pack has left and the others
    // still lie there.
    RunFor(0.06f);
    EXPECT_NE(packs[3]->transform().position(), lying[3]) << "the last to arrive leaves first";
    EXPECT_EQ(packs[2]->transform().position(), lying[2]) << "the next leaves 0.075 s later";
    EXPECT_EQ(packs[0]->transform().position(), lying[0]);
    EXPECT_EQ(packs[0]->transform().parent(), nullptr);

    std::vector<std::string> shown;
    // 1.2 s are enough for four departures and flights; each landing raises the shown amount by
    // 10.
    for (int frame = 0; frame < 60; ++frame) {
        world->Step(0.02f);
        if (shown.empty() || shown.back() != scene->moneyText->text) shown.push_back(scene->moneyText->text);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"100", "110", "120", "130", "140"}));
    EXPECT_EQ(LivePacks(), 0) << "collected packs are destroyed";
    EXPECT_EQ(MoneySystem::coinValue, 140);
}

TEST_F(CashRegisterTest, AQuitDuringACollectionLosesNoCoin) {
    Open(RegisterFile("4"));
    EnterRegister();
    RunFor(0.4f);  // no pack has arrived yet
    EXPECT_EQ(scene->moneyText->text, "100");
    scene.reset();
    Restart();

    Open();
    // The credit was saved when the collection started, so the restored amount and the text agree
    // although no pack had landed.
    EXPECT_EQ(MoneySystem::coinValue, 140);
    EXPECT_EQ(scene->moneyText->text, "140");
    EXPECT_EQ(scene->cashRegister->currentCapacity, 0);
    EXPECT_EQ(LivePacks(), 0);
}

TEST_F(CashRegisterTest, ACollectionRunsAloneUntilItsPacksHaveLeftOrThePlayerLeaves) {
    Open(RegisterFile("2"));
    EnterRegister();
    EXPECT_TRUE(scene->cashRegister->lerpActive);
    scene->cashRegister->DepositMoneyPack(Vector3(2, 0, 6));
    world->Step(0.02f);
    EXPECT_EQ(scene->cashRegister->currentCapacity, 1) << "not collected while the first collection runs";
    RunFor(0.15f);  // 2 x 0.075 s after the start
    EXPECT_EQ(scene->cashRegister->currentCapacity, 0) << "collected once the first has ended";
    // 100 at the start + 2 x 10 for the first collection + 10 for the pack added during it.
    EXPECT_EQ(MoneySystem::coinValue, 130);

    RunFor(0.1f);
    scene->cashRegister->DepositMoneyPack(Vector3(2, 0, 6));
    // The player goes before the next step, so the new pack stays uncollected until the return,
    // which brings 130 + 10 = 140.
    scene->SendPlayerAway();
    world->Step(0.02f);
    EXPECT_FALSE(scene->cashRegister->lerpActive) << "leaving ends the collection at once";
    EXPECT_EQ(scene->cashRegister->currentCapacity, 1);
    EnterRegister();
    EXPECT_EQ(scene->cashRegister->currentCapacity, 0);
    EXPECT_EQ(MoneySystem::coinValue, 140);
}

TEST_F(CashRegisterTest, OnlyThePlayerCollects) {
    Open(RegisterFile("1"));
    platform::SceneObject& visitor = world->CreateObject("Visitor");
    // The visitor has a body and a collider and stands where the player would, so a touch alone
    // must not start a collection.
    visitor.AddComponent<platform::Rigidbody>().isKinematic = true;
    visitor.AddComponent<platform::SphereCollider>().radius = 0.4f;
    visitor.transform().SetPosition(Vector3(0, 0, 8));
    RunFor(0.1f);
    EXPECT_EQ(scene->cashRegister->currentCapacity, 1);
    EXPECT_EQ(MoneySystem::coinValue, 100);
}

class RegisterSystemTest : public ShopTest {
protected:
    // Builds a counter by hand, away from the register at x = 0. Animator and grid are assigned
    // before Activate.
    RegisterSystemTest() : scene(*world) {
        platform::SceneObject& counter = world->CreateObject("Counter");
        counter.transform().SetPosition(Vector3(4, 0, 8));
        counter.AddComponent<platform::BoxCollider>().isTrigger = true;
        auto controller = std::make_shared<platform::AnimatorController>();
        controller->AddTrigger("Interact");
        controller->AddState("Idle");
        animator = &counter.AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(controller);
        animator->SetEnabled(false);  // keeps the trigger for the test to read
        registerSystem = &counter.AddComponent<RegisterSystem>();
        registerSystem->animator = animator;
        registerSystem->gridSystem = &counter.AddComponent<GridSystem>();
        // This cell size gives the grid the two cells that the money test relies on.
        registerSystem->gridSystem->cellSize = Vector3(2, 1, 1);
        registerSystem->Activate();
    }
    SalesScene scene;
    platform::Animator* animator = nullptr;
    RegisterSystem* registerSystem = nullptr;
};

TEST_F(RegisterSystemTest, ThePlayerEnteringIsGreetedOnce) {
    RunFor(0.1f);
    EXPECT_FALSE(animator->GetBool("Interact"));
    scene.PlacePlayer(Vector3(4, 0, 8));
    world->Step(0.02f);
    EXPECT_TRUE(animator->GetBool("Interact"));
    // The disabled animator does not use up the trigger, so it is cleared by hand; otherwise the
    // last check would read the first greeting again.
    animator->ResetTrigger("Interact");
    RunFor(0.1f);
    EXPECT_FALSE(animator->GetBool("Interact")) << "staying does not greet again";
}

TEST_F(RegisterSystemTest, AddMoneyCountsTakenCellsAndGetMoneyAreaGivesThemBack) {
    EXPECT_EQ(registerSystem->gridSystem->CellCount(), 2);
    // Three calls meet two cells: the third finds none free and leaves the count at 2.
    for (int i = 0; i < 3; ++i) registerSystem->AddMoney(nullptr);
    EXPECT_EQ(registerSystem->currentMoney, 2) << "only cells that were left count";
    EXPECT_EQ(registerSystem->gridSystem->index, 2);
    // One call more than there are taken cells, so the third must leave both numbers at 0 and not
    // go below.
    for (int i = 0; i < 3; ++i) registerSystem->GetMoneyArea();
    EXPECT_EQ(registerSystem->currentMoney, 0);
    EXPECT_EQ(registerSystem->gridSystem->index, 0);
}

}  // namespace

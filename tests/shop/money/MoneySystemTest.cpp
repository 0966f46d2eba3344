#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::StoredSettings;
using platform::Vector3;

namespace {

class MoneySystemTest : public ShopTest {};

TEST_F(MoneySystemTest, AFirstStartShowsOneHundredCoins) {
    SalesScene scene(*world);
    EXPECT_EQ(MoneySystem::coinValue, 100);
    EXPECT_EQ(scene.moneyText->text, "100");
    EXPECT_FALSE(StoredSettings::HasKey("CoinValue")) << "nothing is stored before a change";
}

TEST_F(MoneySystemTest, APaymentTakesAtMostTheBalanceAndAnswersWhatItTook) {
    struct Case {
        int balance, pay, left, taken;
    };
    const std::vector<Case> cases = {
        {12, 5, 7, 5}, {10, 5, 5, 5}, {9, 5, 4, 5}, {3, 5, 0, 3}, {0, 5, 0, 0}, {7, 0, 7, 0}, {7, -4, 7, 0},
    };
    SalesScene scene(*world);
    for (const Case& c : cases) {
        StoredSettings::SetInt("CoinValue", c.balance);
        scene.money->CheckCoin();
        EXPECT_EQ(scene.money->SetCoin(false, c.pay), c.taken) << c.balance << " - " << c.pay;
        EXPECT_EQ(MoneySystem::coinValue, c.left) << c.balance << " - " << c.pay;
        EXPECT_EQ(StoredSettings::GetInt("CoinValue", -1), c.left);
        EXPECT_EQ(scene.moneyText->text, std::to_string(c.left));
    }
}

TEST_F(MoneySystemTest, AnIncreaseIsStoredAndStopsAtTheLargestBalance) {
    SalesScene scene(*world);
    EXPECT_EQ(scene.money->SetCoin(true, 50), 50);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 150);
    StoredSettings::SetInt("CoinValue", INT_MAX - 3);
    scene.money->CheckCoin();
    EXPECT_EQ(scene.money->SetCoin(true, 10), 3);
    EXPECT_EQ(MoneySystem::coinValue, INT_MAX);
}

TEST_F(MoneySystemTest, ABalanceStoredBelowZeroIsReadAsZero) {
    StoredSettings::SetInt("CoinValue", -40);
    SalesScene scene(*world);
    EXPECT_EQ(MoneySystem::coinValue, 0);
    EXPECT_EQ(scene.money->SetCoin(false, 5), 0);
    EXPECT_EQ(scene.money->SetCoin(true, 5), 5);
    EXPECT_EQ(MoneySystem::coinValue, 5);
}

TEST_F(MoneySystemTest, CreateMoneyMakesAnUnrotatedMoneyAtTheObject) {
    SalesScene scene(*world);
    platform::SceneObject& start = world->CreateObject("Start");
    start.transform().SetPosition(Vector3(1, 2, 3));
    start.transform().SetRotation(platform::Quaternion::Euler(0, 90, 0));
    LerpMoney* money = scene.money->CreateMoney(start);
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->transform().position(), Vector3(1, 2, 3));
    EXPECT_EQ(money->transform().rotation(), platform::Quaternion::identity);
    EXPECT_EQ(money->transform().parent(), nullptr);
}

// Credited at once and stored, but the text waits for the money to land, or to be gone.
TEST_F(MoneySystemTest, CoinsCreditedOnArrivalAreStoredAtOnceAndShownOnLanding) {
    SalesScene scene(*world);
    platform::SceneObject& target = world->CreateObject("Target");
    target.transform().SetPosition(Vector3(4, 0, 0));
    LerpMoney* landing = scene.money->CreateMoney(target);
    LerpMoney* vanishing = scene.money->CreateMoney(target);
    EXPECT_EQ(scene.money->CreditOnArrival(*landing, 10), 10);
    EXPECT_EQ(scene.money->CreditOnArrival(*vanishing, 10), 10);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 120);
    EXPECT_EQ(scene.moneyText->text, "100");

    landing->transform().SetPosition(Vector3::zero);
    landing->LerpPosition(landing->gameObject(), target, Vector3::one, false, 0.2f);
    RunFor(0.1f);
    EXPECT_EQ(scene.moneyText->text, "100");
    RunFor(0.15f);
    EXPECT_EQ(scene.moneyText->text, "110");
    world->Destroy(vanishing->gameObject());
    world->Step(0.02f);
    EXPECT_EQ(scene.moneyText->text, "120");

    // Spending coins whose money is still flying never shows a negative balance.
    LerpMoney* late = scene.money->CreateMoney(target);
    scene.money->CreditOnArrival(*late, 10);
    scene.money->SetCoin(false, 125);
    EXPECT_EQ(MoneySystem::coinValue, 5);
    EXPECT_EQ(scene.moneyText->text, "0");
    world->Destroy(late->gameObject());
    world->Step(0.02f);
    EXPECT_EQ(scene.moneyText->text, "5");
}

class LerpMoneyTest : public ShopTest {
protected:
    LerpMoneyTest() : scene(*world) {
        start = &world->CreateObject("Start");
        target = &world->CreateObject("Target");
        target->transform().SetPosition(Vector3(4, 0, 0));
        target->transform().SetRotation(platform::Quaternion::Euler(0, 90, 0));
        money = scene.money->CreateMoney(*start);
    }
    SalesScene scene;
    platform::SceneObject* start = nullptr;
    platform::SceneObject* target = nullptr;
    LerpMoney* money = nullptr;
};

TEST_F(LerpMoneyTest, TheEndEventRunsBeforeTheSnapAndKeepsItsListeners) {
    std::vector<Vector3> seen;
    money->endEvent.AddListener([&] { seen.push_back(money->transform().position()); });
    money->LerpPosition(*start, *target, Vector3(2, 2, 2), false, 0.3f);
    RunFor(0.36f);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_LT(seen[0].x, 4.0f) << "the event sees the last frame's place";
    EXPECT_EQ(money->transform().position(), Vector3(4, 0, 0));
    EXPECT_NEAR(platform::Quaternion::Angle(money->transform().rotation(), target->transform().rotation()), 0, 0.01f);
    EXPECT_FALSE(money->IsFlying());

    target->transform().SetPosition(Vector3(0, 0, 4));
    money->LerpPosition(money->gameObject(), *target, Vector3(3, 3, 3), false, 0.04f);
    RunFor(0.1f);
    EXPECT_EQ(seen.size(), 2u) << "the listener of the first flight ran again";
    EXPECT_EQ(money->transform().position(), Vector3(0, 0, 4));
    EXPECT_LT(money->transform().localScale().x, 3.0f) << "the scale is not snapped";

    platform::Ref<LerpMoney> handle = money;
    money->LerpPosition(money->gameObject(), *start, Vector3::one, true, 0.04f);
    RunFor(0.1f);
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_FALSE(handle) << "destroyed at the end";
}

TEST_F(LerpMoneyTest, ANewFlightReplacesTheRunningOneWithoutItsEnd) {
    int ends = 0;
    money->endEvent.AddListener([&] { ++ends; });
    money->LerpPosition(*start, *target, Vector3::one, true, 0.3f);
    RunFor(0.1f);
    platform::SceneObject& other = world->CreateObject("Other");
    other.transform().SetPosition(Vector3(0, 3, 0));
    money->LerpPosition(money->gameObject(), other, Vector3::one, false, 0.3f);
    RunFor(0.25f);
    EXPECT_EQ(ends, 0);
    RunFor(0.1f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(money->transform().position(), Vector3(0, 3, 0));
    EXPECT_FALSE(money->gameObject().destroyed()) << "the second flight keeps the money";
}

TEST_F(LerpMoneyTest, AFlightWithoutDurationEndsAtOnce) {
    int ends = 0;
    money->endEvent.AddListener([&] { ++ends; });
    money->LerpPosition(*start, *target, Vector3::one, false, 0.0f);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(money->transform().position(), Vector3(4, 0, 0));
}

TEST_F(LerpMoneyTest, ReleaseThrowsItUpAndTheGridStatesSwitchBodyAndCollider) {
    money->Activate();
    EXPECT_FALSE(money->rb->isKinematic);
    EXPECT_TRUE(money->col->isTrigger);
    money->DeActivate();
    EXPECT_TRUE(money->rb->isKinematic);
    EXPECT_FALSE(money->col->isTrigger);

    money->rb->useGravity = false;
    money->Release();
    EXPECT_FALSE(money->rb->isKinematic);
    world->Step(0.02f);  // one physics step: force x step / mass
    const float up = money->rb->velocity().y;
    EXPECT_GE(up, 125 * 0.02f - 0.01f);
    EXPECT_LE(up, 175 * 0.02f + 0.01f);
}

}  // namespace

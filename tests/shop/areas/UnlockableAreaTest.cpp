/*
 * Plays a player who stands in an area for sale and pays for it coin by coin. Money leaves the
 * stored balance up to 5 at a time, is added to the area's currentPrice and written to the "Barn"
 * station file as the coin departs; the sign follows when the coin lands. Reaching the price hides
 * area and sign and fires the completion events. Tests call Open, then usually Restore and Enter,
 * and step the world. To reopen on the same folder they drop the scene, call Restart and then Open
 * again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/storage/StoredSettings.h"
#include "platform/ui/Text.h"
#include "shop/station/Data.h"
#include "shop/station/DataSystem.h"
#include "shop/GameManager.h"
#include "shop/money/LerpMoney.h"
#include "shop/money/MoneySystem.h"
#include "shop/player/PlayerController.h"
#include "shop/areas/UnlockableArea.h"
#include "tests/shop/fixtures/SalesScene.h"
#include "tests/shop/fixtures/ShopTest.h"

using namespace shop_fixtures;
using platform::SceneObject;
using platform::StoredSettings;
using platform::Vector3;

namespace {

const Vector3 kAreaPosition(-8, 0, 0);

// Serves both as the seed for a restore and as the exact text expected after a payment. The key's
// spelling is part of the file format, and the amount is stored as a string: 7 gives
// "parameterValue":"7".
std::string AreaFile(int paid) {
    return "[{\"paramaterName\":\"currentPrice\",\"parameterValue\":\"" + std::to_string(paid) + "\"}]";
}

// The selling scene plus a player controller with its hat and one area at (-8, 0, 0): a trigger
// volume, an "Interact" animator, and a sign with the amount still to pay.
struct AreaScene : SalesScene {
    AreaScene(platform::World& w, int price) : SalesScene(w) {
        hat = &world.CreateObject("Hat", player);
        // The hat sits 2 units above the player, far enough for the 0.5 limit in the flight test
        // to tell a coin leaving the hat from one leaving the player's feet.
        hat->transform().SetLocalPosition(Vector3(0, 2, 0));
        auto& controller = player->AddComponent<PlayerController>();
        controller.hat = hat;
        hub->playerController = &controller;

        SceneObject& object = world.CreateObject("Barn");
        object.transform().SetPosition(kAreaPosition);
        area = &object.AddComponent<UnlockableArea>();
        area->requiredPrice = price;
        auto& data = object.AddComponent<Data>();
        data.dataName = "Barn";
        // Area and Data point at each other: Data restores through dataUnit, and the area reaches
        // its stored values through data. The dataName decides which station file is used.
        data.dataUnit = area;
        area->data = &data;
        auto& volume = object.AddComponent<platform::BoxCollider>();
        volume.isTrigger = true;
        volume.size = Vector3(2, 2, 2);
        auto states = std::make_shared<platform::AnimatorController>();
        states->AddBool("Interact").AddState("Idle");
        animator = &object.AddComponent<platform::Animator>();
        animator->SetRuntimeAnimatorController(states);
        area->animator = animator;
        sign = &world.CreateObject("Sign");  // outside the area, so the test sees it hide on its own
        // Starts hidden, so a test that finds the sign active knows that the restore showed it.
        sign->SetActive(false);
        area->unlockCanvas = sign;
        price_ = &world.CreateObject("Price", sign).AddComponent<platform::Text>();
        area->unlockPrice = price_;
        // The listener holds a raw pointer to this scene, so the area's events must not fire once
        // the scene is gone. The count starts at 0 for each new scene.
        area->onCompletedEvents.AddListener([this] { ++completedEvents; });
        // Puts the area in the list from which the data system restores its stations.
        dataSystem->data.emplace_back(&data);
    }

    std::string SignText() const { return price_->text; }

    SceneObject* hat = nullptr;
    UnlockableArea* area = nullptr;
    platform::Animator* animator = nullptr;
    SceneObject* sign = nullptr;
    platform::Text* price_ = nullptr;
    int completedEvents = 0;
};

class UnlockableAreaTest : public ShopTest {
protected:
    // With saved at -1 no file is written and one left by an earlier scene stays in place, which
    // is how the tests reopen an area. Negative paid amounts therefore cannot be passed here. File
    // and balance are set before the scene is built, so that it starts from them.
    void Open(int price, int saved = -1, int coins = 100) {
        if (saved >= 0) TempDataFolder::Write(folder.Station("Barn"), AreaFile(saved));
        StoredSettings::SetInt("CoinValue", coins);
        scene = std::make_unique<AreaScene>(*world, price);
    }
    // Runs just past the restore, which is due at 0.2 s.
    void Restore() { RunFor(0.22f); }
    std::string File() const { return TempDataFolder::Read(folder.Station("Barn")); }
    void Enter() { scene->PlacePlayer(kAreaPosition); }

    std::unique_ptr<AreaScene> scene;
};

TEST_F(UnlockableAreaTest, AnAreaOfTwentyBoughtFromAHundredEndsAtEightyHiddenAndFiredOnceThenAgainAtRestore) {
    Open(20);
    Enter();  // standing inside from the start: nothing is paid before the restore
    RunFor(0.18f);
    EXPECT_EQ(MoneySystem::coinValue, 100);
    EXPECT_FALSE(TempDataFolder::Exists(folder.Station("Barn")));
    EXPECT_TRUE(scene->animator->GetBool("Interact"));

    int lastBalance = MoneySystem::coinValue;
    int balanceSteps = 0;
    bool restored = false;
    // Ends when the area hides itself; the limit of 100 frames, 2 s, keeps a purchase that never
    // completes from hanging the test.
    for (int frame = 0; frame < 100 && scene->area->gameObject().activeSelf(); ++frame) {
        world->Step(0.02f);
        // Looks at the sign on the first frame in which the area is active, before a landed coin
        // can lower the 20.
        if (!restored && scene->area->activated()) {
            restored = true;
            EXPECT_TRUE(scene->sign->activeSelf());
            EXPECT_EQ(scene->SignText(), "20");
        }
        if (MoneySystem::coinValue != lastBalance) {
            ++balanceSteps;
            // The balance has to go 100, 95, 90, 85, 80, one coin per change, which gives the four
            // steps counted below.
            EXPECT_EQ(MoneySystem::coinValue, lastBalance - 5);
            EXPECT_LE(static_cast<int>(world->FindObjectsOfType<LerpMoney>().size()), 1) << "one coin at a time";
            lastBalance = MoneySystem::coinValue;
        }
    }
    EXPECT_EQ(balanceSteps, 4);
    EXPECT_EQ(MoneySystem::coinValue, 80);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 80);
    EXPECT_EQ(File(), AreaFile(20));
    EXPECT_FALSE(scene->area->gameObject().activeSelf());
    EXPECT_FALSE(scene->sign->activeSelf());
    EXPECT_TRUE(scene->area->isUnlocked);
    EXPECT_EQ(scene->completedEvents, 1);
    RunFor(1);
    EXPECT_EQ(MoneySystem::coinValue, 80) << "a bought area takes nothing more";
    EXPECT_EQ(scene->completedEvents, 1);

    scene.reset();
    Restart();
    // Passes no paid amount, so the 20 written by the first run is what gets restored. The new
    // scene counts its events from 0, hence 1 and not 2 below.
    Open(20, -1, 80);
    Restore();
    EXPECT_EQ(scene->completedEvents, 1) << "a restore of a bought area fires its events again";
    EXPECT_FALSE(scene->area->gameObject().activeSelf());
    EXPECT_FALSE(scene->sign->activeSelf());
    EXPECT_EQ(File(), AreaFile(20)) << "a restore writes nothing";
}

// A coin takes up to 5 from the balance and credits the area what it took.
TEST_F(UnlockableAreaTest, EachCoinCreditsWhatTheBalanceGave) {
    struct Case {
        int price;
        int coins;
        int balanceAfter;
        int paid;  // -1: no file
        bool bought;
    };
    const Case cases[] = {
        {20, 7, 0, 7, false},    // 5, then the last 2
        {20, 3, 0, 3, false},
        {20, 0, 0, -1, false},   // no coins: nothing is taken or written
        {12, 100, 85, 15, true}, // coins are worth 5 each, so a price of 12 takes 15
        {20, 22, 2, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + " from " + std::to_string(c.coins));
        Open(c.price, -1, c.coins);
        Restore();
        Enter();
        RunFor(2);
        EXPECT_EQ(MoneySystem::coinValue, c.balanceAfter);
        if (c.paid < 0) {
            EXPECT_FALSE(TempDataFolder::Exists(folder.Station("Barn")));
        } else {
            EXPECT_EQ(File(), AreaFile(c.paid));
        }
        EXPECT_EQ(scene->area->isUnlocked, c.bought);
        EXPECT_EQ(scene->area->gameObject().activeSelf(), !c.bought);
        if (!c.bought) {
            // What is left is the price less what was paid: 20 - 7 shows "13", and with no file
            // the full "20" stays. A bought area is skipped, since its sign is hidden.
            EXPECT_EQ(scene->SignText(), std::to_string(c.price - std::max(c.paid, 0)));
        }
        // Compares the balance's loss with the area's gain: 22 coins down to 2 must match the 20
        // paid, and 100 down to 85 the 15.
        EXPECT_EQ(c.coins - c.balanceAfter, std::max(c.paid, 0)) << "no coin is lost or made";
        scene.reset();
        Restart();
        // Without this the next case would start with the money already paid, for example 7 of 20.
        // Removing a file that does not exist, as after the case with no coins, is not an error.
        std::filesystem::remove(folder.Station("Barn"));
    }
}

TEST_F(UnlockableAreaTest, APartlyPaidAreaShowsWhatIsLeftAtStart) {
    Open(30, 10);
    Restore();
    EXPECT_TRUE(scene->sign->activeSelf());
    EXPECT_EQ(scene->SignText(), "20");
    EXPECT_EQ(scene->area->currentPrice, 10);
    EXPECT_FALSE(scene->area->isUnlocked);
    EXPECT_TRUE(scene->area->gameObject().activeSelf());
    EXPECT_EQ(scene->completedEvents, 0);
}

TEST_F(UnlockableAreaTest, ACoinInFlightLandsAndCountsAfterThePlayerLeaves) {
    Open(30);
    Restore();
    Enter();
    world->Step(0.02f);
    // One frame inside is enough for the first coin to leave, so 100 is already 95 while the coin
    // is still flying.
    ASSERT_EQ(MoneySystem::coinValue, 95);
    ASSERT_TRUE(scene->area->lerpActive);
    auto coins = world->FindObjectsOfType<LerpMoney>();
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_LT(Vector3::Distance(coins[0]->transform().position(), scene->hat->transform().position()), 0.5f)
        << "the coin leaves from the hat";
    scene->SendPlayerAway();
    // Gives the area one frame to notice that the player has left, while the coin is still on its
    // way.
    world->Step(0.02f);
    EXPECT_FALSE(scene->animator->GetBool("Interact"));
    RunFor(0.3f);
    EXPECT_EQ(File(), AreaFile(5));
    EXPECT_EQ(scene->SignText(), "25");
    EXPECT_FALSE(scene->area->lerpActive);
    EXPECT_EQ(MoneySystem::coinValue, 95) << "no coin leaves while the player is away";
    EXPECT_TRUE(world->FindObjectsOfType<LerpMoney>().empty());
}

TEST_F(UnlockableAreaTest, AQuitDuringACoinsFlightLosesNothing) {
    Open(30);
    Restore();
    Enter();
    world->Step(0.02f);
    ASSERT_TRUE(scene->area->lerpActive);
    ASSERT_EQ(MoneySystem::coinValue, 95);
    EXPECT_EQ(File(), AreaFile(5)) << "the coin is credited as it leaves";
    EXPECT_EQ(scene->SignText(), "30") << "the sign changes when it lands";

    scene.reset();  // quit mid-flight
    Restart();
    // The paid amount comes from the file written before the quit. The balance is passed again
    // because Open sets it each time.
    Open(30, -1, 95);
    Restore();
    EXPECT_EQ(scene->area->currentPrice, 5);
    EXPECT_EQ(scene->SignText(), "25");
    EXPECT_EQ(MoneySystem::coinValue, 95);
}

// The paid amount comes from the station file and the price from the scene file: any int of
// either is shown and counted without overflow.
// A paid amount the area cannot take (below nothing) is logged naming the station file and
// restored as nothing paid.
TEST_F(UnlockableAreaTest, ExtremePricesAndPaidAmountsAreShownAndPaidWithoutOverflow) {
    struct Case {
        int price;
        int saved;
        int restored;
        std::string sign;  // after the restore
        int paidAfterACoin;
        bool bought;
    };
    // Taking the saved amount from the price would overflow in the first three rows: 30 - INT_MIN
    // does not fit an int. In the last row 2 is owed, and adding 5 to INT_MAX - 2 has to stop at
    // INT_MAX, which equals the price and so buys the area.
    const Case cases[] = {
        {30, INT_MIN, 0, "30", 5, false},
        {INT_MAX, -1, 0, "2147483647", 5, false},
        {INT_MAX, INT_MIN, 0, "2147483647", 5, false},
        {INT_MAX, INT_MAX - 2, INT_MAX - 2, "2", INT_MAX, true},  // the coin's 5 stop at the largest int
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("price " + std::to_string(c.price) + " with " + std::to_string(c.saved) + " paid");
        // Written directly because Open skips negative amounts.
        TempDataFolder::Write(folder.Station("Barn"), AreaFile(c.saved));
        Open(c.price, -1, 100);
        platform::LogCapture log;
        Restore();
        EXPECT_TRUE(scene->sign->activeSelf());
        EXPECT_EQ(scene->SignText(), c.sign);
        EXPECT_EQ(scene->area->currentPrice, c.restored);
        // Compares two truths: the warning must appear when the saved amount was replaced and must
        // be absent when it was kept, as in the last row.
        EXPECT_EQ(log.Contains(platform::LogLevel::Warning, "Data: \"Barn\" holds " + std::to_string(c.saved) +
                                                                " under \"currentPrice\", outside 0.." +
                                                                std::to_string(c.price) + "; restored as 0"),
                  c.restored != c.saved);
        // A single frame inside lets exactly one coin leave. The player is sent away before the
        // landing, so no second coin changes the expected amount.
        Enter();
        world->Step(0.02f);
        EXPECT_EQ(MoneySystem::coinValue, 95);
        EXPECT_EQ(File(), AreaFile(c.paidAfterACoin));
        scene->SendPlayerAway();
        RunFor(0.3f);  // the coin lands
        EXPECT_EQ(scene->area->isUnlocked, c.bought);
        scene.reset();
        Restart();
        std::filesystem::remove(folder.Station("Barn"));
    }
}

}  // namespace

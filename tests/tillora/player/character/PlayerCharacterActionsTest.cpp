/*
 * Checks when a player's timed actions, sleep and fishing start, end and refuse one another. A
 * test builds an OrdersWorld, or the FishWorld derived from it, gives the player an order, steps
 * simulated time with w.Run and then reads the player's flags and counters raised by callbacks.
 * The three features are tied by the busy state: a running action turns away a second action,
 * sleep and a cast. Run lengths are picked around the durations, so one stops short of an ending
 * and the next goes past it.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ActionSleep.h"

namespace Tillora {
namespace {

using fixtures::FakeProgress;
using fixtures::FakeProvider;
using fixtures::OrdersWorld;
using fixtures::ProgressFactoryScope;
using platform::Vector3;

// A timed action started, then the player ordered to walk away: a progress action ends at once
// without its callback and without its display; a plain one holds the player and ends as timed.
struct MoveCase {
    const char* name;
    bool progress;
    // How often the action's callback has run once its full time is over.
    int ends;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerTimedAction : public testing::TestWithParam<MoveCase> {};

TEST_P(PlayerTimedAction, MovingCancelsOnlyAProgressAction) {
    const MoveCase& c = GetParam();
    OrdersWorld w;
    ProgressFactoryScope progress;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    int ends = 0;
    if (c.progress) player.TriggerProgressAction(1, [&ends] { ++ends; });
    else player.TriggerAction(1, [&ends] { ++ends; });
    EXPECT_TRUE(player.IsDoingAction()) << "on as soon as the call returns";
    EXPECT_EQ(progress.made.size(), c.progress ? 1u : 0u);

    player.MoveTo({4, 0, 0});
    // Both kinds get the same cancel, so the difference seen below comes from the kind of action
    // and not from the orders given.
    player.CancelAction();
    w.Run(0.1f);
    EXPECT_EQ(player.IsDoingAction(), !c.progress);
    EXPECT_EQ(FindActionProgress(player.action_progress), nullptr);
    // With the 0.1 s before, 1.3 s have passed since the 1 s action began, so a callback still
    // pending after the cancel would have shown up in the count.
    w.Run(1.2f);
    EXPECT_EQ(ends, c.ends);
    EXPECT_FALSE(player.IsDoingAction());
}

INSTANTIATE_TEST_SUITE_P(Actions, PlayerTimedAction,
                         testing::Values(MoveCase{"ProgressActionEndsWithoutCallback", true, 0},
                                         MoveCase{"PlainActionRunsToItsEnd", false, 1}));

TEST(PlayerTimedActions, ASecondActionWhileOneRunsIsDropped) {
    OrdersWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    int first = 0, second = 0;
    player.TriggerAction(0.5f, [&first] { ++first; });
    player.TriggerProgressAction(0.2f, [&second] { ++second; });
    player.TriggerAction(0.2f, [&second] { ++second; });
    // 0.3 s is past the 0.2 s of the two later actions but short of the first one's 0.5 s. The
    // player still being busy here shows that neither of them replaced or shortened the first; at
    // 0.7 s the first has ended too.
    w.Run(0.3f);
    EXPECT_TRUE(player.IsDoingAction());
    w.Run(0.4f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST(PlayerTimedActions, OnlyAProgressActionLongerThanATenthShowsADisplay) {
    OrdersWorld w;
    ProgressFactoryScope progress;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    // Exactly 0.1 s is the edge and gives no display, so the comparison is strict.
    player.TriggerProgressAction(0.1f, nullptr);
    EXPECT_TRUE(progress.made.empty());
    // The first action has to be over by now, or the next one would be dropped and make no display
    // for that reason.
    w.Run(0.3f);
    player.TriggerProgressAction(0.2f, nullptr);
    ASSERT_EQ(progress.made.size(), 1u);
    EXPECT_EQ(&progress.made[0]->gameObject().transform().parent()->gameObject(), &player.gameObject())
        << "under the player";
}

TEST(PlayerTimedActions, ACancelAfterTheDisplayRemovedItselfTouchesNothing) {
    OrdersWorld w;
    ProgressFactoryScope progress;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    int ends = 0;
    player.TriggerProgressAction(1, [&ends] { ++ends; });
    ASSERT_EQ(progress.made.size(), 1u);
    // The display keeps its own duration: shortening it to 0.1 s makes it leave early while the
    // action's 1 s goes on. The player is then busy with no display left, which is the state the
    // cancel must cope with.
    progress.made[0]->duration = 0.1f;   // fills early and goes
    w.Run(0.3f);
    // The stored reference is looked up through FindActionProgress, which gives null once the
    // display is gone.
    EXPECT_EQ(FindActionProgress(player.action_progress), nullptr);
    ASSERT_TRUE(player.IsDoingAction());
    player.CancelAction();
    EXPECT_FALSE(player.IsDoingAction());
    w.Run(1);
    EXPECT_EQ(ends, 0);
}

// A world object's take goes through the character's services like any timed action: refused
// while another runs, and after a cancelled progress action it is plain again, so a step does not
// cancel it and its item is given once, at its end.
TEST(PlayerTimedActions, ATakeThroughTheServicesIsOneActionAmongOthers) {
    OrdersWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    // The same object seen through its services interface, so both ways of starting an action meet
    // the same busy state.
    PlayerCharacterServices& services = player;
    w.Run(0.1f);
    int taken = 0;
    player.TriggerProgressAction(1, nullptr);
    services.TriggerAction(0.5f, [&taken] { ++taken; });
    player.CancelAction();
    EXPECT_FALSE(player.IsDoingAction());
    // 0.7 s outlasts the 0.5 s take, so a take that had been queued rather than dropped would have
    // been counted.
    w.Run(0.7f);
    EXPECT_EQ(taken, 0) << "dropped while the progress action ran";

    services.TriggerAction(0.5f, [&taken] { ++taken; });
    player.MoveTo({3, 0, 0});
    w.Run(0.1f);
    EXPECT_TRUE(player.IsDoingAction());
    w.Run(0.6f);
    EXPECT_EQ(taken, 1);
}

// ---- sleeping

TEST(PlayerSleep, SleepingRunsTheClockAtTheBedsMultiplierUntilThePlayerMoves) {
    OrdersWorld w;
    TheGame& game = w.Game();
    PlayerCharacter& player = w.Player({0, 0, 0});
    ActionSleep bed;
    bed.sleep_speed_mult = 8;
    w.Run(0.1f);
    PlayerData& data = *PlayerData::Get();

    // The clock's normal rate is measured over one second instead of being assumed. Dividing the
    // sleeping second by it leaves only the multiplier, so the check holds whatever length a game
    // day has.
    float before = data.day_time;
    w.Run(1);
    const float awake = data.day_time - before;
    ASSERT_GT(awake, 0);

    player.Sleep(&bed);
    EXPECT_TRUE(player.IsSleeping());
    EXPECT_EQ(player.GetSleepTarget(), &bed);
    // Lets the sleep settle first, so that the measured second lies wholly inside it.
    w.Run(0.1f);
    before = data.day_time;
    w.Run(1);
    EXPECT_NEAR((data.day_time - before) / awake, 8, 0.1);
    EXPECT_TRUE(player.IsSleeping());

    // Waking must undo three things: the sleeping flag, the target bed and the game's speed
    // multiplier, which goes back to 1.
    player.MoveTo({3, 0, 0});
    w.Run(0.5f);
    EXPECT_FALSE(player.IsSleeping());
    EXPECT_EQ(player.GetSleepTarget(), nullptr);
    EXPECT_FLOAT_EQ(game.speed_multiplier, 1);
}

TEST(PlayerSleep, APlayerStillCoastingFromAWalkFallsAsleepAndStays) {
    OrdersWorld w;
    w.Game();
    PlayerCharacter& player = w.Player({0, 0, 0});
    ActionSleep bed;
    w.Run(0.1f);
    player.MoveTo({0, 0, 8});
    w.Run(1);
    player.StopAutoMove();   // the walk ends; the body would still coast for a moment
    player.Sleep(&bed);
    w.Run(0.5f);
    EXPECT_TRUE(player.IsSleeping());
}

TEST(PlayerSleep, SleepIsRefusedDuringAnActionOrWithMovementOff) {
    OrdersWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    ActionSleep bed;
    w.Run(0.1f);
    player.TriggerAction(0.5f, nullptr);
    player.Sleep(&bed);
    EXPECT_FALSE(player.IsSleeping());
    // The 0.5 s action has run out by now, so the next refusal can only come from movement being
    // off. The last attempt, with both obstacles gone, shows that the refusals leave nothing
    // behind.
    w.Run(0.7f);
    player.DisableMovement();
    player.Sleep(&bed);
    EXPECT_FALSE(player.IsSleeping());
    player.EnableMovement();
    player.Sleep(&bed);
    EXPECT_TRUE(player.IsSleeping());
}

// ---- fishing

struct FishWorld : OrdersWorld {
    // The scene owns both components, so these pointers hold only while their objects live. After
    // the pond is destroyed, a test may still ask the player but must not read spot.
    FakeProvider* spot = nullptr;
    PlayerCharacter* player = nullptr;
    FishWorld() {
        platform::SceneObject& pond = world.CreateObject("Pond");
        pond.transform().SetPosition({0, 0, 2});
        spot = &pond.AddComponent<FakeProvider>();
        player = &Player({0, 0, 0});
        Run(0.1f);
    }
};

TEST(PlayerFishing, StandingStillForTheWholeTimeGivesOneCatch) {
    FishWorld w;
    w.player->FishItem(w.spot, 1);
    EXPECT_TRUE(w.player->IsFishing());
    // The catch is due at 0.4 + 3 = 3.4 s: 3 s is too early and 3.6 s is past it.
    w.Run(3);
    EXPECT_TRUE(w.spot->catches.empty()) << "the cast takes 0.4 s, the wait 3 s more";
    w.Run(0.6f);
    EXPECT_EQ(w.spot->catches, std::vector<int>{1});
    EXPECT_EQ(w.spot->nb_item, 0);
    EXPECT_FALSE(w.player->IsFishing());
}

TEST(PlayerFishing, AStepDuringTheWaitEndsItWithoutACatch) {
    FishWorld w;
    w.player->FishItem(w.spot, 1);
    // 1 s is after the 0.4 s cast, so the step falls into the wait. The 3 s that follow pass the
    // moment the catch was due, and the item stays at the spot.
    w.Run(1);
    w.player->MoveTo({3, 0, 0});
    w.Run(3);
    EXPECT_TRUE(w.spot->catches.empty());
    EXPECT_EQ(w.spot->nb_item, 1);
    EXPECT_FALSE(w.player->IsFishing());
}

TEST(PlayerFishing, IsRefusedAtAnEmptySpotOrWhileAnActionRuns) {
    FishWorld w;
    w.spot->nb_item = 0;
    w.player->FishItem(w.spot, 1);
    EXPECT_FALSE(w.player->IsFishing());
    w.spot->nb_item = 1;
    w.player->TriggerAction(0.5f, nullptr);
    w.player->FishItem(w.spot, 1);
    EXPECT_FALSE(w.player->IsFishing()) << "the cast would be dropped and leave the flag on";
    // 4 s is longer than the 3.4 s of a whole catch, so a cast merely put off until the 0.5 s
    // action ended at the start would be half seen in the flag and fully excluded from the catches
    // so far.
    w.Run(4);
    EXPECT_TRUE(w.spot->catches.empty());
}

TEST(PlayerFishing, ASpotEmptiedOrDestroyedDuringTheWaitGivesNothing) {
    FishWorld w;
    w.spot->nb_item = 1;
    w.player->FishItem(w.spot, 1);
    w.Run(1);
    // The spot had an item when fishing began, so the stock has to be looked at again when the
    // wait ends.
    w.spot->nb_item = 0;   // another fisher took the last one
    w.Run(3);
    EXPECT_TRUE(w.spot->catches.empty());

    w.spot->nb_item = 1;
    w.player->FishItem(w.spot, 1);
    w.Run(1);
    // The spot goes away in the middle of the wait, so the player has to notice that before using
    // it, and must still clear its fishing flag.
    w.world.Destroy(w.spot->gameObject());
    w.Run(3);
    EXPECT_FALSE(w.player->IsFishing());
}

}  // namespace
}  // namespace Tillora

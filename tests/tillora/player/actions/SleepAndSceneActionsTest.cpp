/*
 * Checks sleeping in a bed, skipping to the next day and travelling to another scene. The bed test
 * uses a real player, because sleep shows in that player's state and in the game's speed. The
 * other two work through the game controller, so a fake player and a bare object are enough. Their
 * effect comes at the end of a transition, which is why the game runs for 3 seconds before the day
 * or the scene is read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/core/game/SceneNav.h"
#include "tillora/player/actions/ActionScene.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/player/actions/ActionSleepDay.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A bed is slept on only when it is a construction; any other object with the action does nothing.
struct BedCase {
    const char* name;
    bool construction;
    bool sleeps;
    friend void PrintTo(const BedCase& c, std::ostream* os) { *os << c.name; }
};

class ActionSleepOn : public testing::TestWithParam<BedCase> {};

TEST_P(ActionSleepOn, SleepsOnlyOnAConstruction) {
    fixtures::OrdersWorld w;
    TheGame& game = w.Game();
    auto sleep = std::make_shared<ActionSleep>();
    sleep->sleep_speed_mult = 6;
    Selectable& bed = w.Object("Bed", {0, 0, 1}, sleep);
    // This component is the single difference between the two cases; the selectable and the action
    // are set up alike.
    if (GetParam().construction) bed.gameObject().AddComponent<fixtures::FakeConstruction>();
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);

    // True for the plain object too: whether it is a construction matters only when the action is
    // run.
    EXPECT_TRUE(sleep->CanDoAction(player, bed));
    EXPECT_FALSE(sleep->IsAuto()) << "offered in the selector, not run on use";
    sleep->DoAction(player, bed);
    EXPECT_EQ(player.IsSleeping(), GetParam().sleeps);
    // The action's own multiplier becomes the game's speed, 6 for the built bed; the refused case
    // leaves it at 1.
    EXPECT_FLOAT_EQ(game.speed_multiplier, GetParam().sleeps ? 6.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Actions, ActionSleepOn,
                         testing::Values(BedCase{"BuiltBed", true, true}, BedCase{"PlainObject", false, false}));

// Stands for the used object where the action looks no further than the game controller.
class AnyObject : public SelectableServices {
public:
    Vector3 Position() const override { return {}; }
    float ActiveRange() const override { return 40; }
    void SetActive(bool, bool) override {}
    bool HasGroup(const GroupData*) const override { return false; }
    bool IsInUseRange(const PlayerCharacterServices&) const override { return true; }
};

TEST(ActionSleepDay, SkipsToTheNextMorningBehindTheFade) {
    fixtures::GameWorld w;
    w.Start("Meadow");
    fixtures::FakePlayerCharacter player(0);
    AnyObject bed;
    const int day = w.Data().day;
    ActionSleepDay action;
    EXPECT_TRUE(action.CanDoAction(player, bed));
    action.DoAction(player, bed);
    // The transition is flagged as soon as the action returns, while the new day is looked for
    // only after the run.
    EXPECT_TRUE(w.Game().scene_transition);
    w.Run(3);
    EXPECT_EQ(w.Data().day, day + 1);
    EXPECT_NE(std::find(w.journal.begin(), w.journal.end(), "fade in"), w.journal.end());
}

TEST(ActionScene, TravelsAtOnceOnUseToAnExistingSceneOnly) {
    fixtures::GameWorld w;
    w.Start("Meadow");
    fixtures::FakePlayerCharacter player(0);
    AnyObject door;
    ActionScene nowhere;
    nowhere.scene = "Nowhere";
    EXPECT_TRUE(nowhere.IsAuto());
    // Being offered says nothing about the destination: the unknown scene name is turned down in
    // DoAction.
    EXPECT_TRUE(nowhere.CanDoAction(player, door));
    nowhere.DoAction(player, door);
    EXPECT_FALSE(w.Game().scene_transition) << "a scene that does not exist is refused";

    ActionScene village;
    village.scene = "Village";
    village.entry_index = 2;
    village.DoAction(player, door);
    w.Run(3);
    EXPECT_EQ(SceneNav::GetCurrentScene(), "Village");
}

}  // namespace
}  // namespace Tillora

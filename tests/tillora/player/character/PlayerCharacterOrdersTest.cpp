/*
 * Checks what a player does with orders from clicks and the action key: walk to an object and use
 * it, walk to a floor point, strike under free look, or do nothing. Orders come in through
 * OnClickObject and OnClickFloor, through events fired on a PlayerControlsMouse, or through a key
 * tapped on the input driver. Stepping the world then carries out the walk, and a CountingAction
 * records how often the object's action ran. Where an order must be refused, the tests step on
 * long enough for a late use to show.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/player/fixtures/OrdersWorld.h"
#include "tillora/player/camera/TheCamera.h"
#include "platform/input/InputDriver.h"
#include "tillora/core/seams/PanelNavigatorServices.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/player/seams/PlayerCombatPart.h"

namespace Tillora {
namespace {

using fixtures::CountingAction;
using fixtures::CountingCombat;
using fixtures::OrdersWorld;
using fixtures::ProgressFactoryScope;
using platform::Vector3;

// Runs frames until `done` holds; false after `timeout` seconds.
template <class Done>
bool RunUntil(OrdersWorld& w, Done done, float timeout = 6) {
    // The condition is tested before each step, so the world stops at the first frame where it
    // holds and the caller can measure that very state. The test after the loop covers the last
    // step.
    for (float t = 0; t < timeout; t += 0.02f) {
        if (done()) return true;
        w.world.Step(0.02f);
    }
    return done();
}

TEST(PlayerOrders, AClickOnAnObjectWalksThereAndRunsItsActionOnceWithItsProgress) {
    OrdersWorld w;
    ProgressFactoryScope progress;
    auto action = std::make_shared<CountingAction>();
    action->duration = 0.5f;
    Selectable& chest = w.Object("Chest", {0, 0, 6}, action);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);

    player.OnClickObject(&chest, chest.GetPosition());
    EXPECT_TRUE(player.IsAutoMove());
    EXPECT_EQ(player.GetAutoSelectTarget(), &chest);
    ASSERT_TRUE(RunUntil(w, [&] { return *action->runs > 0; })) << "the walk arrives and uses the chest";
    // Measured in the frame in which the action first ran, so this is the place where the walk
    // ended.
    const float arrival = Vector3::Distance(player.GetInteractCenter(), chest.GetPosition());
    EXPECT_LT(arrival, player.interact_range + chest.use_range);
    EXPECT_GT(arrival, chest.use_range - 0.3f) << "it stops at the edge of the use range, not on the chest";
    EXPECT_TRUE(player.IsDoingAction());
    ASSERT_EQ(progress.made.size(), 1u);
    EXPECT_FLOAT_EQ(progress.made[0]->duration, 0.5f);

    // 1.5 s is three times the action's 0.5 s, so an order that was not cleared after its use
    // would have started the action again.
    w.Run(1.5f);
    EXPECT_EQ(*action->runs, 1) << "one use per order";
    EXPECT_EQ(*action->ends, 1);
    EXPECT_FALSE(player.IsDoingAction());
    EXPECT_EQ(FindActionProgress(player.action_progress), nullptr) << "the full display removed itself";
}

TEST(PlayerOrders, AnObjectDestroyedDuringTheWalkIsNotUsed) {
    OrdersWorld w;
    auto action = std::make_shared<CountingAction>();
    Selectable& berry = w.Object("Berry", {0, 0, 5}, action);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    player.OnClickObject(&berry, berry.GetPosition());
    w.Run(0.3f);
    w.world.Destroy(berry.gameObject());
    w.Run(3);
    // The counter can still be read although the berry is gone, because the test holds its own
    // share of the action.
    EXPECT_EQ(*action->runs, 0);
    EXPECT_EQ(player.GetAutoSelectTarget(), nullptr);
}

// Walk arrival measures from the interaction centre with "<"; the use range measures from the
// player's own position with "<=". With the centre 1 unit in front, a player 1.5 from a chest of
// use range 1 has arrived but is not in use range.
struct RangeCase {
    const char* name;
    PlayerInteractBehavior interact;
    int uses;
    friend void PrintTo(const RangeCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerRangeMeasures : public testing::TestWithParam<RangeCase> {};

TEST_P(PlayerRangeMeasures, ArrivalCountsFromTheInteractionCentreUseRangeFromTheBody) {
    OrdersWorld w;
    auto action = std::make_shared<CountingAction>();
    action->progress = false;
    Selectable& chest = w.Object("Chest", {0, 0, 1.5f}, action);
    PlayerCharacter& player = w.Player({0, 0, 0}, [&](PlayerCharacter& p) {
        // Puts the interaction centre at z = 1, only 0.5 from the chest at z = 1.5, while the body
        // stays 1.5 from it, beyond the use range.
        p.interact_offset = 1;
        p.interact_type = GetParam().interact;
    });
    w.Run(0.1f);
    EXPECT_FALSE(chest.IsInUseRange(player));
    player.OnClickObject(&chest, chest.GetPosition());
    // Kept short so that a use shows an arrival at the start rather than a long walk up to the
    // chest.
    w.Run(0.1f);
    EXPECT_EQ(*action->runs, GetParam().uses);
}

INSTANTIATE_TEST_SUITE_P(Orders, PlayerRangeMeasures,
                         testing::Values(RangeCase{"WalkArrivesAtOnce", PlayerInteractBehavior::MoveAndInteract, 1},
                                         RangeCase{"InteractOnlyIsOutOfRange", PlayerInteractBehavior::InteractOnly, 0}));

TEST(PlayerOrders, AFloorClickWalksThereAndCancelsAProgressAction) {
    OrdersWorld w;
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    int ends = 0;
    player.TriggerProgressAction(2, [&ends] { ++ends; });
    // The cancel is checked with no step in between: the click itself ends the action and starts
    // the walk.
    player.OnClickFloor({3, 0, 0});
    EXPECT_FALSE(player.IsDoingAction());
    EXPECT_TRUE(player.IsAutoMove());
    ASSERT_TRUE(RunUntil(w, [&] { return !player.IsAutoMove(); }));
    EXPECT_LT(Vector3::Distance(player.GetInteractCenter(), {3, 0, 0}), 2 * player.moving_threshold);
    // Longer than the 2 s of the cancelled action, so its callback would have run by now if it
    // were still pending.
    w.Run(2.5f);
    EXPECT_EQ(ends, 0);
}

// Under free look each press strikes in front once (the pointer's click event); the object and
// floor events of the same press neither strike again nor walk.
TEST(PlayerOrders, AFreeLookClickStrikesOnceAndDoesNotWalk) {
    OrdersWorld w;
    platform::SceneObject& pointer = w.world.CreateObject("Pointer");
    PlayerControlsMouse& mouse = pointer.AddComponent<PlayerControlsMouse>();
    platform::SceneObject& rig = w.world.CreateObject("Camera");
    TheCamera& camera = rig.AddComponent<TheCamera>();
    camera.freelook_mode = FreelookMode::Always;
    auto action = std::make_shared<CountingAction>();
    Selectable& chest = w.Object("Chest", {0, 0, 4}, action);
    CountingCombat* combat = nullptr;
    PlayerCharacter& player = w.Player({0, 0, 0}, [&](PlayerCharacter& p) {
        // The combat part belongs to the player's object; the pointer is kept only to read its
        // strike count.
        combat = &p.gameObject().AddComponent<CountingCombat>();
    });
    w.Run(0.1f);
    ASSERT_TRUE(camera.IsFreeRotation());

    // Two presses, each with two events: first a click and its object event on the chest, then a
    // click and its floor event. Counting strikes for all four events would give 4 instead of 2.
    mouse.onClick.Invoke(chest.GetPosition());
    mouse.onClickObject.Invoke(chest, chest.GetPosition());
    mouse.onClick.Invoke({3, 0, 0});
    mouse.onClickFloor.Invoke({3, 0, 0});
    w.Run(0.5f);
    EXPECT_EQ(combat->strikes, 2) << "one strike per press";
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(*action->runs, 0);
}

TEST(PlayerOrders, AFreeLookInteractionCastsAgainInsteadOfUsingAnOldCast) {
    OrdersWorld w;
    platform::SceneObject& pointer = w.world.CreateObject("Pointer");
    PlayerControlsMouse& mouse = pointer.AddComponent<PlayerControlsMouse>();
    TheCamera& camera = w.world.CreateObject("Camera").AddComponent<TheCamera>();
    camera.freelook_mode = FreelookMode::Always;
    auto action = std::make_shared<CountingAction>();
    Selectable& chest = w.Object("Chest", {0, 0, 2}, action);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    ASSERT_TRUE(camera.IsFreeRotation());
    // A cast of an earlier press; the pointer points at nothing now (the scene has no camera).
    mouse.raycast_list.emplace_back(&chest);

    // The chest is only 2 away, so using the old cast would set it as the target. The new cast
    // finds nothing and has to leave the list empty.
    player.InteractWithNearest();
    EXPECT_TRUE(mouse.raycast_list.empty());
    EXPECT_FALSE(player.IsAutoMove());
    EXPECT_EQ(player.GetAutoSelectTarget(), nullptr);
}

TEST(PlayerOrders, APlayerDestroyedAloneLeavesNoHandlerOnThePointer) {
    OrdersWorld w;
    PlayerControlsMouse& mouse = w.world.CreateObject("Pointer").AddComponent<PlayerControlsMouse>();
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    // Shows that the player did attach its handlers; without this, the zero at the end would prove
    // nothing.
    EXPECT_EQ(mouse.onClickFloor.Count(), 1u);
    EXPECT_EQ(mouse.onClickObject.Count(), 1u);
    // Only the player goes while the pointer lives on, so a handler left behind would be called
    // for a player that no longer exists. The sum covers the four pointer events.
    w.world.Destroy(player.gameObject());
    w.Run(0.1f);
    EXPECT_EQ(mouse.onClickFloor.Count() + mouse.onClickObject.Count() + mouse.onClick.Count() + mouse.onRelease.Count(),
              0u);
}

// Player 0's interface navigator, holding a panel in focus or not.
class FocusNavigator : public PanelNavigatorServices {
public:
    // Registers itself for player 0 and leaves again in the destructor, so one test's focus does
    // not reach the next.
    explicit FocusNavigator(bool focus) : focus_(focus) { PanelNavigators().Add(0, *this); }
    ~FocusNavigator() override { PanelNavigators().Remove(*this); }
    FocusNavigator(const FocusNavigator&) = delete;
    FocusNavigator& operator=(const FocusNavigator&) = delete;
    bool IsPanelFocus() const override { return focus_; }

private:
    bool focus_;
};

// The action key interacts with the nearest usable object strictly within 5 of the interaction
// centre, and does nothing while an action runs or while the gamepad drives a focused panel.
struct KeyCase {
    const char* name;
    float chest_distance;
    bool busy;
    int uses;
    // Both default to false, so cases that are not about the gamepad or a panel leave them out.
    bool gamepad = false;
    bool panel_focus = false;
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerActionKey : public testing::TestWithParam<KeyCase> {};

TEST_P(PlayerActionKey, InteractsWithTheNearestObjectInReach) {
    const KeyCase& c = GetParam();
    OrdersWorld w;
    PlayerControls& controls = w.world.CreateObject("Controls").AddComponent<PlayerControls>();
    controls.gamepad_controls = c.gamepad;
    FocusNavigator navigator(c.panel_focus);
    auto action = std::make_shared<CountingAction>();
    action->progress = false;
    w.Object("Chest", {0, 0, c.chest_distance}, action);
    PlayerCharacter& player = w.Player({0, 0, 0});
    w.Run(0.1f);
    // The action has to be running before the key is tapped, as the key is judged against the
    // state at that moment.
    if (c.busy) player.TriggerAction(0.5f, nullptr);
    platform::InputDriver::Of(w.world).TapKey(controls.action_key);
    w.Run(0.1f);
    // Shortly after the tap, a chest more than 1 away is still being walked to; a nearer one could
    // be used without a walk.
    EXPECT_EQ(player.IsAutoMove(), c.uses == 1 && c.chest_distance > 1);
    // Time enough to walk 4 units. In the busy case the 0.5 s action also ends within it, so a key
    // press saved up for later would show as a use.
    w.Run(3);
    EXPECT_EQ(*action->runs, c.uses);
}

// A distance of exactly 5 is already out of reach. The last three cases separate gamepad and panel
// focus: either one alone leaves the key working, and only both together block it.
INSTANTIATE_TEST_SUITE_P(Orders, PlayerActionKey,
                         testing::Values(KeyCase{"NearChestIsWalkedToAndUsed", 4, false, 1},
                                         KeyCase{"ChestFiveAwayIsOutOfReach", 5, false, 0},
                                         KeyCase{"NothingWhileAnActionRuns", 2, true, 0},
                                         KeyCase{"NothingWhileTheGamepadHasAPanel", 2, false, 0, true, true},
                                         KeyCase{"AFocusedPanelWithoutGamepadKeepsTheKey", 2, false, 1, false, true},
                                         KeyCase{"AGamepadWithoutFocusKeepsTheKey", 2, false, 1, true, false}));

}  // namespace
}  // namespace Tillora

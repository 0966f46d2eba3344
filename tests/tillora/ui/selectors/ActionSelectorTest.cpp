/*
 * Checks the wheel of action buttons that opens when a player uses a selectable. Use binds the
 * free wheel to the player, places it at the object and fills its buttons with the plain actions
 * that pass their test; a click on a button runs its action and closes the wheel. The wheel also
 * closes without running anything when the player walks off, the object goes or a key dismisses
 * it. Actions write their titles into a shared journal, so the tests can read what ran and in
 * which order. A step is run between opening the wheel and clicking or dismissing it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/ui/selectors/fixtures/SelectorTemplate.h"
#include "tests/tillora/ui/selectors/fixtures/JournalActions.h"
#include "tillora/core/seams/ActionSelectorServices.h"
#include "tillora/ui/selectors/ActionSelector.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using fixtures::Journal;
using fixtures::JournalAction;
using fixtures::Named;
using platform::Vector3;

// A player that records where it was turned to.
class TurningPlayer : public fixtures::FakePlayerCharacter {
public:
    using FakePlayerCharacter::FakePlayerCharacter;
    // Kept as a list and not as the last point, so a test can also see that the player was turned
    // exactly once.
    std::vector<Vector3> faced;
    void FaceToward(const Vector3& p) override { faced.push_back(p); }
};

struct SelectorWorld {
    platform::World world;
    Selectable& Add(const std::string& name, Vector3 pos) {
        platform::SceneObject& o = world.CreateObject(name);
        // Placed before the Selectable is added, so the component finds its object where it
        // belongs.
        o.transform().SetPosition(pos);
        return o.AddComponent<Selectable>();
    }
};

// A wheel of `buttons` buttons made from its template, player 0 at the origin and a well 1 unit
// ahead with a use range of 2 (plus the player's 1).
struct WheelWorld {
    SelectorWorld w;
    Journal journal;
    TurningPlayer player{0};
    ActionSelector* wheel = nullptr;
    Selectable* well = nullptr;

    // Ends with one step, so wheel and well have been through a frame before a test uses them; the
    // wheel is still off afterwards.
    explicit WheelWorld(int buttons = 2, bool stray_cell = false) {
        platform::SceneObject& o = w.world.Instantiate(*fixtures::SelectorTemplate<ActionSelector>("Wheel", buttons, stray_cell));
        wheel = o.GetComponent<ActionSelector>();
        well = &w.Add("Well", {0, 0, 1});
        w.world.Step(0.02f);
    }
    // The action answers its test with `pass`. A test that keeps the returned pointer can change
    // the answer later, while the wheel is open.
    std::shared_ptr<JournalAction> Plain(const std::string& title, bool pass = true) {
        return Named<JournalAction>(title, journal, pass);
    }
    // The titles of the buttons that are on, in order.
    std::vector<std::string> Shown() const { return fixtures::ShownTitles(*wheel); }
    ActionSelectorButton* Button(int i) const { return fixtures::ButtonAt(*wheel, i); }
    // The point handed over is the well's own position; it becomes the wheel's interact_pos and
    // the point the player turns to.
    void Use() { well->Use(player, {0, 0, 1}); }
};

TEST(ActionSelector, ListsThePlainActionsThatPassTheirTestInOrderUpToTheLastButton) {
    WheelWorld r(2);
    // With two buttons, "drink" is left out as an automatic action, "look" takes the first,
    // "climb" fails its test, "fill" takes the second, and "wash" passes but finds no button left.
    r.well->actions = {Named<fixtures::JournalAuto>("drink", r.journal, false), r.Plain("look"),
                       r.Plain("climb", false), r.Plain("fill"), r.Plain("wash")};
    EXPECT_FALSE(r.wheel->gameObject().activeSelf()) << "a wheel is off until it opens";
    r.Use();
    EXPECT_TRUE(r.wheel->IsVisible());
    EXPECT_EQ(r.Shown(), (std::vector<std::string>{"look", "fill"}));
    EXPECT_EQ(r.wheel->GetPlayer(), &r.player) << "the free wheel is bound to the asking player";
    EXPECT_EQ(r.wheel->interact_pos, Vector3(0, 0, 1));
    EXPECT_EQ(r.wheel->transform().position(), Vector3(0, 0, 1));
}

TEST(ActionSelector, RunsTheChosenActionFacingThePointAndCloses) {
    WheelWorld r(3);
    r.well->actions = {r.Plain("look"), r.Plain("fill")};
    r.Use();
    r.w.world.Step(0.02f);
    // Buttons count from 0 in the order of the listed actions, so 1 is "fill".
    r.Button(1)->ClickSlot();
    EXPECT_EQ(r.journal, Journal{"fill"});
    EXPECT_EQ(r.player.faced, std::vector<Vector3>{Vector3(0, 0, 1)});
    EXPECT_FALSE(r.wheel->IsVisible());
    EXPECT_EQ(r.wheel->GetPlayer(), nullptr) << "a hidden wheel is free again";
    // Closing drops the visible flag in the click; these 0.6 seconds let the fade run out and the
    // object switch off.
    r.w.world.StepFrames(30, 0.02f);
    EXPECT_FALSE(r.wheel->gameObject().activeSelf()) << "faded out and off";
}

TEST(ActionSelector, AnActionThatFailsAtTheClickIsNotRunButTheWheelCloses) {
    WheelWorld r(2);
    auto fill = r.Plain("fill");
    r.well->actions = {fill};
    r.Use();
    r.w.world.Step(0.02f);
    // The action passed when the wheel was filled and fails now, so the test must be asked again
    // at the click.
    fill->pass = false;
    r.Button(0)->ClickSlot();
    EXPECT_TRUE(r.journal.empty());
    EXPECT_FALSE(r.wheel->IsVisible());
}

TEST(ActionSelector, ShowingTheSameObjectAgainChangesNothingAnotherRebuildsAndMoves) {
    WheelWorld r(2);
    auto look = r.Plain("look");
    r.well->actions = {look, r.Plain("fill")};
    r.Use();
    // A rebuild would now drop "look", so finding it still listed shows that the second Use left
    // the buttons alone.
    look->pass = false;
    r.Use();
    EXPECT_EQ(r.Shown(), (std::vector<std::string>{"look", "fill"})) << "no rebuild for the same object";

    Selectable& tree = r.w.Add("Tree", {1, 0, 0});
    tree.actions = {r.Plain("shake")};
    tree.Use(r.player, {1, 0, 0});
    EXPECT_EQ(r.Shown(), std::vector<std::string>{"shake"});
    EXPECT_EQ(r.wheel->GetSelectable(), &tree);
    EXPECT_EQ(r.wheel->transform().position(), Vector3(1, 0, 0));
}

struct WalkCase {
    float factor;   // of the use range, from the point of use
    bool open;
    friend void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.factor << "x"; }
};

class ActionSelectorWalk : public testing::TestWithParam<WalkCase> {};

TEST_P(ActionSelectorWalk, ClosesBeyondOnePointTwoTimesTheUseRange) {
    WheelWorld r(2);
    r.well->actions = {r.Plain("look")};
    r.Use();
    r.w.world.Step(0.02f);
    const float use_range = r.well->GetUseRange(r.player);
    // Moved sideways from the point of use and not from the origin, so the distance to that point
    // is exactly the factor times the range.
    r.player.position = Vector3(0, 0, 1) + Vector3(GetParam().factor * use_range, 0, 0);
    r.w.world.Step(0.02f);
    EXPECT_EQ(r.wheel->IsVisible(), GetParam().open);
}

INSTANTIATE_TEST_SUITE_P(Table, ActionSelectorWalk, testing::Values(WalkCase{1.15f, true}, WalkCase{1.25f, false}),
                         [](const testing::TestParamInfo<WalkCase>& info) {
                             // The name comes from the `open` flag alone, so the table can hold
                             // one case of either kind; a second would repeat a test name, which
                             // GoogleTest refuses.
                             return info.param.open ? std::string("StaysOpenWithin") : std::string("ClosesBeyond");
                         });

TEST(ActionSelector, ClosesWhenItsObjectGoesAndOnTheCancelOrUseKeyWithoutRunning) {
    WheelWorld r(2);
    r.well->actions = {r.Plain("look")};
    r.Use();
    r.w.world.Step(0.02f);
    r.w.world.Destroy(r.well->gameObject());
    r.w.world.StepFrames(2, 0.02f);
    EXPECT_FALSE(r.wheel->IsVisible()) << "the selectable is gone";

    // The first round dismisses the wheel with the cancel key, the second with the use key. A new
    // post is made for either round, so the wheel opens on an object it has not shown before.
    for (int key = 0; key < 2; ++key) {
        Selectable& post = r.w.Add("Post", {0, 0, 1});
        post.actions = {r.Plain("lean")};
        post.Use(r.player, {0, 0, 1});
        r.w.world.Step(0.02f);
        ASSERT_TRUE(r.wheel->IsVisible());
        if (key == 0) r.Button(0)->KeyPressCancel();
        else r.Button(0)->KeyPressUse();
        EXPECT_FALSE(r.wheel->IsVisible());
        r.w.world.Destroy(post.gameObject());
        r.w.world.Step(0.02f);
    }
    // Covers the three ways of closing above together: none of them may run an action.
    EXPECT_TRUE(r.journal.empty());
}

TEST(ActionSelector, WithoutAWheelTheWorldFindsNoneAndACellOfAnotherKindIsSkipped) {
    {
        // This world holds no wheel, and the block ends it before the WheelWorld below is made, so
        // the lookup by player number cannot meet that one.
        platform::World world;
        EXPECT_EQ(ActionSelectors().Get(0), nullptr);
    }
    // The stray cell must neither take an action nor use up a place, so both actions still reach
    // the two real buttons.
    WheelWorld r(2, /*stray_cell=*/true);
    r.well->actions = {r.Plain("look"), r.Plain("fill")};
    r.Use();
    EXPECT_EQ(r.Shown(), (std::vector<std::string>{"look", "fill"})) << "the plain cell between the buttons takes no action";
}

}  // namespace
}  // namespace Tillora

/*
 * Checks which panel events pointer gestures on grid cells raise, and how cells and panels keep
 * their numbering, drag, focus and refreshes. Gestures are written as data: small helpers build
 * lists of Step, one parameterised test replays them through a PointerDriver, and the event texts
 * gathered by the scene are compared as a whole, so a surplus event fails as surely as a lacking
 * one. The dragged cell and the focused panel are reached through static getters, which is why the
 * tests also check that nothing is left in them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/PointerDriver.h"
#include "tests/tillora/ui/fixtures/UiScene.h"

namespace Tillora {
namespace {

using fixtures::UiScene;
using platform::Vector2;

// One pointer step of a gesture: move onto a cell or a point, press or release a button, wait.
struct Step {
    // The kind decides which of the other fields is read: cell for MoveTo, point for MoveNearA,
    // button for Press and Release, seconds for Wait. The helpers below fill the fields by
    // position, so a change of their order has to be carried through there.
    enum class Kind { MoveTo, MoveNearA, Press, Release, Wait } kind;
    const char* cell = "";
    Vector2 point;
    int button = 0;
    float seconds = 0;
};

Step Move(const char* cell) { return {Step::Kind::MoveTo, cell, {}, 0, 0}; }
// Screen pixels away from the centre of cell A.
Step MoveNearA(Vector2 offset) { return {Step::Kind::MoveNearA, "", offset, 0, 0}; }
// In the table button 0 raises click events and button 1 right-click events.
Step Press(int button = 0) { return {Step::Kind::Press, "", {}, button, 0}; }
Step Release(int button = 0) { return {Step::Kind::Release, "", {}, button, 0}; }
Step Wait(float s) { return {Step::Kind::Wait, "", {}, 0, s}; }

struct GestureCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> events;
    friend void PrintTo(const GestureCase& c, std::ostream* os) { *os << c.name; }
};

class UISlotGestures : public ::testing::TestWithParam<GestureCase> {};

TEST_P(UISlotGestures, RaiseTheirPanelEventsInOrder) {
    const GestureCase& c = GetParam();
    UiScene ui;
    ui.Grid().Show(true);
    ui.Run(0.1f);
    // Opening the panel may not count as part of the gesture, so whatever was gathered so far is
    // dropped before the first step.
    ui.events.clear();
    platform::PointerDriver pointer(ui.world);
    for (const Step& s : c.steps) {
        switch (s.kind) {
            case Step::Kind::MoveTo: pointer.MoveTo(ui.Object(std::string("Canvas/Grid/") + s.cell)); break;
            case Step::Kind::MoveNearA: pointer.MoveTo(pointer.ScreenCenterOf(ui.Object("Canvas/Grid/A")) + s.point); break;
            case Step::Kind::Press: pointer.Press(s.button); break;
            case Step::Kind::Release: pointer.Release(s.button); break;
            case Step::Kind::Wait: ui.Run(s.seconds); break;
        }
    }
    EXPECT_EQ(ui.events, c.events);
    EXPECT_EQ(UISlot::GetDrag(), nullptr) << "no drag is left over";
}

const std::vector<Step> kClickA = {Move("A"), Press(), Release()};
// Takes its first list by value and appends to that copy, so kClickA can be used several times in
// one case.
std::vector<Step> Then(std::vector<Step> a, const std::vector<Step>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A click is raised at the press, before any release. A second press 0.2 seconds later makes a
// double click, one after 0.4 seconds a new click, and a double uses up the pair, so a third press
// counts as a click again. Holding for 0.6 seconds raises the long press and rules out a drag. A
// release off the cells picks the nearer one within reach: 45 pixels right of A gives B, while
// {240, 260}, about 354 pixels away, gives none.
INSTANTIATE_TEST_SUITE_P(
    All, UISlotGestures,
    ::testing::Values(
        GestureCase{"ClickAtPress", {Move("A"), Press()}, {"click A"}},
        GestureCase{"SecondPressWithinTheDoubleTimeIsADoubleClick",
                    Then(Then(kClickA, {Wait(0.2f)}), kClickA), {"click A", "double A"}},
        GestureCase{"ThirdPressIsAClickAgain",
                    Then(Then(Then(Then(kClickA, {Wait(0.2f)}), kClickA), {Wait(0.2f)}), kClickA),
                    {"click A", "double A", "click A"}},
        GestureCase{"PressesFarApartAreTwoClicks", Then(Then(kClickA, {Wait(0.4f)}), kClickA), {"click A", "click A"}},
        GestureCase{"LongPressThenLeavingStartsNoDrag",
                    {Move("A"), Press(), Wait(0.6f), Move("C"), Release()}, {"click A", "long A"}},
        GestureCase{"RightPressIsARightClickAndHoldsToo",
                    {Move("A"), Press(1), Wait(0.6f), Release(1)}, {"right A", "long A"}},
        GestureCase{"DragOntoAnotherCellDrops",
                    {Move("A"), Press(), Move("C"), Release()},
                    {"click A", "drag start A", "drag end A", "drop A on C"}},
        GestureCase{"ReleaseBetweenTwoCellsDropsOnTheNearer",
                    {Move("A"), Press(), MoveNearA({45, 0}), Release()},
                    {"click A", "drag start A", "drag end A", "drop A on B"}},
        GestureCase{"ReleaseFarFromEveryCellOnlyEndsTheDrag",
                    {Move("A"), Press(), MoveNearA({240, 260}), Release()},
                    {"click A", "drag start A", "drag end A"}},
        GestureCase{"ReleaseBackOnTheDraggedCellDropsNothing",
                    {Move("A"), Press(), Move("B"), Move("A"), Release()},
                    {"click A", "drag start A", "drag end A"}}));

TEST(UISlotTest, ACellSwitchedOffMidDragLeavesNoDragBehind) {
    UiScene ui;
    ui.Grid().Show(true);
    ui.Run(0.1f);
    platform::PointerDriver pointer(ui.world);
    pointer.MoveTo(ui.Object("Canvas/Grid/A")).Press().MoveTo(ui.Object("Canvas/Grid/C"));
    // Makes sure that a drag is really under way, as the empty results below would otherwise prove
    // nothing.
    ASSERT_EQ(UISlot::GetDrag(), &ui.Slot("A"));
    ui.Object("Canvas/Grid/A").SetActive(false);
    pointer.Release();
    EXPECT_EQ(UISlot::GetDrag(), nullptr);
    EXPECT_EQ(ui.Grid().GetDragSlot(), nullptr);
    // Switching the cell on again must not bring the broken-off drag back.
    ui.Object("Canvas/Grid/A").SetActive(true);
    EXPECT_FALSE(ui.Slot("A").IsDrag());
}

TEST(UISlotTest, CellsAreNumberedInPanelOrderAndSeeTheirPanel) {
    UiScene ui;
    EXPECT_EQ(ui.Slot("A").index, 0);
    EXPECT_EQ(ui.Slot("C").index, 2);
    EXPECT_EQ(ui.Slot("B").GetParent(), &ui.Grid());
    EXPECT_EQ(ui.Grid().GetSlot(1), &ui.Slot("B"));
    EXPECT_FALSE(ui.Slot("A").IsVisible()) << "its panel is hidden";
    ui.Grid().Show(true);
    EXPECT_TRUE(ui.Slot("A").IsVisible());
    EXPECT_EQ(ui.Grid().CountActiveSlots(), 3);
    EXPECT_STREQ(UISlot::DigitKey(9), "0");
    // Past the last digit the result is an empty text and not a null pointer, which EXPECT_STREQ
    // would tell apart.
    EXPECT_STREQ(UISlot::DigitKey(10), "");
}

TEST(UISlotPanelTest, FocusIsOneOverTheInterfaceAndMovesAnUnknownSelectionToTheFirstCell) {
    UiScene ui;
    UISlotPanel& grid = ui.Grid();
    UISlotPanel& pause = ui.Get<UISlotPanel>("Canvas/Pause");
    // The grid has three cells, numbered 0 to 2, so 7 points at none of them.
    grid.selection_index = 7;
    grid.Focus();
    EXPECT_EQ(grid.selection_index, 0);
    EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &grid);

    pause.selection_index = 4;
    pause.Focus();
    EXPECT_EQ(pause.selection_index, 4) << "a panel without cells keeps its index";
    // Focusing one panel takes the focus from the other, so its own flag has to fall along with
    // the static lookup.
    EXPECT_FALSE(grid.focused);
    EXPECT_EQ(UISlotPanel::GetFocusedPanel(), &pause);
    UISlotPanel::UnfocusAll();
    EXPECT_EQ(UISlotPanel::GetFocusedPanel(), nullptr);
}

TEST(UISlotPanelTest, RefreshesEveryRefreshRateOnlyWhileVisible) {
    // Counts calls in place of the panel's own refresh, so the test sees the timing alone.
    struct Counting : UISlotPanel {
        int refreshes = 0;
        void RefreshPanel() override { ++refreshes; }
    };
    UiScene ui;
    platform::SceneObject& object = ui.world.CreateObject("Counting");
    object.AddComponent<platform::CanvasGroup>();
    Counting& panel = object.AddComponent<Counting>();
    panel.Show(true);
    ui.Run(0.5f, 0.02f);
    // Half a second is 25 frames of 0.02 seconds. Four or five refreshes mean one about every 0.1
    // seconds, with room for where the first one falls.
    EXPECT_GE(panel.refreshes, 4);
    EXPECT_LE(panel.refreshes, 5);
    panel.Hide(true);
    // Read after Hide, so a refresh made by the hiding itself would not count against the panel.
    const int before = panel.refreshes;
    ui.Run(0.5f, 0.02f);
    EXPECT_EQ(panel.refreshes, before);
}

}  // namespace
}  // namespace Tillora

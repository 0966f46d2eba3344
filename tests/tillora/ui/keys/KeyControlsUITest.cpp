/*
 * Checks how gamepad pushes move a cursor across slot panels. KeyWorld builds the panels, Push
 * feeds one direction and Cursor names the result as panel:index, or none without a focus. A push
 * with no focus goes to the default panel for its direction; after that the cursor steps within a
 * panel, by rows in a grid, and crosses to another through the links set on cells. Panels and
 * cells are built, linked or hidden before the push that depends on them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/ui/keys/fixtures/KeyWorld.h"

namespace Tillora {
namespace {

using fixtures::KeyWorld;
using fixtures::kDown;
using fixtures::kLeft;
using fixtures::kRight;
using fixtures::kUp;
using platform::Vector2;

// The index must belong to an existing cell, because the pointer is dereferenced at once.
UISlot& Cell(UISlotPanel& panel, int index) { return *panel.GetSlot(index); }

TEST(KeyControlsUI, CrossesThreePanelsThroughLinksAndComesBack) {
    KeyWorld w;
    UISlotPanel& a = w.Panel("A", 2);
    UISlotPanel& b = w.Panel("B", 2);
    UISlotPanel& c = w.Panel("C", 2);
    // A link works one way, so each crossing needs a right link on one side and a left link on the
    // other for the way back.
    Cell(a, 1).right = &Cell(b, 0);
    Cell(b, 0).left = &Cell(a, 1);
    Cell(b, 1).right = &Cell(c, 0);
    Cell(c, 0).left = &Cell(b, 1);
    w.nav->default_right = &a;
    w.world.Step(0.02f);

    std::vector<std::string> path;
    // The first push right lands on A:0 and five more reach C:1. Five pushes left return to A:0,
    // and the sixth finds no cell and no link, so the cursor stays.
    for (Vector2 dir : {kRight, kRight, kRight, kRight, kRight, kRight, kLeft, kLeft, kLeft, kLeft, kLeft, kLeft}) {
        w.Push(dir);
        path.push_back(w.Cursor());
    }
    const std::vector<std::string> expected = {"A:0", "A:1", "B:0", "B:1", "C:0", "C:1",
                                               "C:0", "B:1", "B:0", "A:1", "A:0", "A:0"};
    EXPECT_EQ(path, expected) << "the first push focuses the default; the ends keep the cursor";
    EXPECT_TRUE(w.nav->IsPanelFocus());
    EXPECT_TRUE(Cell(a, 0).key_hover) << "the cell under the cursor draws its hover";
    EXPECT_FALSE(Cell(a, 1).key_hover);
}

TEST(KeyControlsUI, StaysIdleWithoutGamepadControls) {
    KeyWorld w;
    UISlotPanel& a = w.Panel("A", 2);
    // A default is set all the same, so the switched-off gamepad controls are what keeps the
    // cursor at none.
    w.nav->default_right = &a;
    w.controls->gamepad_controls = false;
    w.Push(kRight);
    EXPECT_EQ(w.Cursor(), "none");
    EXPECT_FALSE(w.nav->IsPanelFocus());
}

// One push from cell `from` and the cursor expected after it; unfocus_when_out decides whether
// leaving the grid drops the focus or keeps the cell.
struct GridCase {
    const char* name;
    int from;
    Vector2 dir;
    bool unfocus_when_out;
    std::vector<int> hidden;   // cells switched off
    std::string cursor;
    friend void PrintTo(const GridCase& c, std::ostream* os) { *os << c.name; }
};

class KeyControlsGrid : public ::testing::TestWithParam<GridCase> {};

// A grid of 18 cells in rows of 6.
TEST_P(KeyControlsGrid, StepsByRowsAndSkipsHiddenCells) {
    const GridCase& c = GetParam();
    KeyWorld w;
    UISlotPanel& grid = w.Panel("G", 18, 6);
    grid.unfocus_when_out = c.unfocus_when_out;
    for (int hidden : c.hidden) Cell(grid, hidden).gameObject().SetActive(false);
    w.world.Step(0.02f);
    grid.Focus();
    // Set after Focus, so that the start cell of the case replaces whichever one Focus chose.
    grid.selection_index = c.from;
    w.Push(c.dir);
    EXPECT_EQ(w.Cursor(), c.cursor);
}

// With rows of 6, up from 7 is 1 and down is 13, while up from 2 would be -4, outside the grid.
// Right from 3 passes the hidden 4 and 5 and lands on 6, in the next row. Right from 15 passes 16
// and 17 and runs out of cells.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyControlsGrid,
    ::testing::Values(GridCase{"UpOneRow", 7, kUp, false, {}, "G:1"},
                      GridCase{"DownOneRow", 7, kDown, false, {}, "G:13"},
                      GridCase{"UpOutOfTheGridStays", 2, kUp, false, {}, "G:2"},
                      GridCase{"UpOutOfTheGridDropsTheFocus", 2, kUp, true, {}, "none"},
                      GridCase{"RightSkipsHiddenCells", 3, kRight, false, {4, 5}, "G:6"},
                      GridCase{"RightPastTheLastVisibleStays", 15, kRight, false, {16, 17}, "G:15"}),
    [](const ::testing::TestParamInfo<GridCase>& info) { return std::string(info.param.name); });

// P and Q are hidden and link to each other, so a search that simply followed links would go round
// without end. S holds the focus to show that a failed search leaves the cursor where it was.
// Navigate enters the ring by a panel and NavigateTo by a cell.
TEST(KeyControlsUI, HiddenPanelsWhoseCellsLinkToEachOtherEndThePush) {
    KeyWorld w;
    UISlotPanel& p = w.Panel("P", 1);
    UISlotPanel& q = w.Panel("Q", 1);
    UISlotPanel& shown = w.Panel("S", 1);
    Cell(p, 0).right = &Cell(q, 0);
    Cell(q, 0).right = &Cell(p, 0);
    w.world.Step(0.02f);
    p.Hide(true);
    q.Hide(true);
    shown.Focus();
    w.world.Step(0.02f);

    w.nav->Navigate(&p, kRight);
    EXPECT_EQ(w.Cursor(), "S:0") << "nothing valid was found: the cursor is untouched";
    w.nav->NavigateTo(&Cell(q, 0), kRight);
    EXPECT_EQ(w.Cursor(), "S:0");
}

TEST(KeyControlsUI, LosesTheCursorWhenItsPanelHides) {
    KeyWorld w;
    UISlotPanel& a = w.Panel("A", 2);
    w.nav->default_down = &a;
    w.Push(kDown);
    ASSERT_EQ(w.Cursor(), "A:0");
    a.Hide(true);
    // The focus is dropped during the step after hiding, so the cursor is read after it.
    w.world.Step(0.02f);
    EXPECT_EQ(w.Cursor(), "none");
}

TEST(KeyControlsUI, SelectPressesTheCellUnderTheCursor) {
    KeyWorld w;
    UISlotPanel& a = w.Panel("A", 2);
    std::vector<int> accepted;
    a.onPressAccept.Add([&accepted](UISlot* s) { accepted.push_back(s->index); });
    w.nav->default_left = &a;
    // The first push focuses A:0 and the second moves to A:1, so the accepted index of 1 tells the
    // cell under the cursor from the first one. The list must hold it once, meaning one press for
    // one step.
    w.Push(kLeft);
    w.Push(kRight);
    w.accept = true;
    w.world.Step(0.02f);
    EXPECT_EQ(accepted, std::vector<int>{1});
    w.nav->OnPressAttack();
    EXPECT_EQ(w.Cursor(), "A:1") << "the attack key leaves plain panels alone";
}

}  // namespace
}  // namespace Tillora

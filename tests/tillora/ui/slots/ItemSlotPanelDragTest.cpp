/*
 * Runs a table of drags between four panels, each bound to its own inventory, and compares the
 * contents of all four afterwards with what the row expects. A row's stacks are written straight
 * into the inventories, the cells are refreshed, and the panel that owns the dragged cell handles
 * the drop. Besides the text per panel, the units of each item id are summed before and after,
 * which catches a stack lost or doubled outside the cells on view. A separate test calls the
 * panels' move methods directly for worn items.
 */
#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"

namespace Tillora {
namespace {

// Where a stack lies or a drag starts and ends: main inventory (m), bag (b), one-unit chest (c),
// equipment (e); an index of -1 is a cell under the main panel outside its numbering.
struct Place {
    char panel;
    int index;
};

struct Stack {
    Place at;
    const char* id;
    int quantity;
};

// One row of the table. The name becomes part of the test's name, so it must be unique among the
// rows and consist of letters, digits or underscores.
struct DragCase {
    const char* name;
    std::vector<Stack> before;
    Place from, to;
    // Expected contents per panel after the drag (panels not named: as before).
    std::map<char, std::string> after;
};

// GoogleTest finds this through the argument's namespace and prints the row's name on failure.
// Without it the struct would be dumped as raw bytes.
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }

// Equipment cells go by the key of their slot and not by position: 10 is the hand and 20 the head.
// In EquipsOnAnOccupiedEquipCell the sword is dropped on the hat at 20 yet ends up at 10, because
// the item's own equip slot decides where it is worn. For a merge the sum counts: 10 + 10 fills a
// stack to the limit of 20, while 15 + 10 is refused whole and no part of it moves.
const std::vector<DragCase> kDrags = {
    {"MovesIntoAnEmptyCell", {{{'m', 0}, "wood", 3}}, {'m', 0}, {'m', 1}, {{'m', "1 woodx3"}}},
    {"SwapsTwoItems", {{{'m', 0}, "wood", 3}, {{'m', 1}, "stone", 2}}, {'m', 0}, {'m', 1}, {{'m', "0 stonex2, 1 woodx3"}}},
    {"MergesTheSameItem", {{{'m', 0}, "wood", 3}, {{'m', 1}, "wood", 4}}, {'m', 0}, {'m', 1}, {{'m', "1 woodx7"}}},
    {"MergesUpToTheStackLimit", {{{'m', 0}, "wood", 10}, {{'m', 1}, "wood", 10}}, {'m', 0}, {'m', 1}, {{'m', "1 woodx20"}}},
    {"RefusesAMergePastTheStackLimit", {{{'m', 0}, "wood", 15}, {{'m', 1}, "wood", 10}}, {'m', 0}, {'m', 1},
     {{'m', "0 woodx15, 1 woodx10"}}},
    {"MovesIntoTheBag", {{{'m', 0}, "wood", 3}}, {'m', 0}, {'b', 2}, {{'m', ""}, {'b', "2 woodx3"}}},
    {"SwapsWithTheBag", {{{'m', 0}, "wood", 3}, {{'b', 0}, "stone", 2}}, {'m', 0}, {'b', 0},
     {{'m', "0 stonex2"}, {'b', "0 woodx3"}}},
    {"MergesIntoTheBag", {{{'b', 1}, "wood", 2}, {{'m', 3}, "wood", 5}}, {'b', 1}, {'m', 3}, {{'b', ""}, {'m', "3 woodx7"}}},
    {"RefusesABagIntoABag", {{{'m', 0}, "satchel", 1}}, {'m', 0}, {'b', 0}, {{'m', "0 satchelx1"}, {'b', ""}}},
    // The dragged cell's panel decides: an ordinary panel moves the whole stack, a one-unit panel
    // gives one unit of a stack to an empty cell of another inventory.
    {"MovesAWholeStackIntoAOneUnitPanel", {{{'m', 0}, "wood", 5}}, {'m', 0}, {'c', 0}, {{'m', ""}, {'c', "0 woodx5"}}},
    {"GivesOneUnitOutOfAOneUnitPanel", {{{'c', 0}, "wood", 5}}, {'c', 0}, {'m', 1}, {{'c', "0 woodx4"}, {'m', "1 woodx1"}}},
    {"RefusesAStackOfAOneUnitPanelOntoAnOccupiedCell", {{{'c', 0}, "wood", 5}, {{'m', 0}, "stone", 1}}, {'c', 0}, {'m', 0},
     {{'c', "0 woodx5"}, {'m', "0 stonex1"}}},
    {"SwapsSingleUnitsOutOfAOneUnitPanel", {{{'c', 0}, "wood", 1}, {{'m', 0}, "stone", 1}}, {'c', 0}, {'m', 0},
     {{'c', "0 stonex1"}, {'m', "0 woodx1"}}},
    {"NeverCombinesInAOneUnitPanel", {{{'c', 0}, "wood", 1}, {{'c', 1}, "wood", 1}}, {'c', 0}, {'c', 1},
     {{'c', "0 woodx1, 1 woodx1"}}},
    // The cell shows empty, but its record (of an id without definition) refuses the unit.
    {"KeepsTheUnitThatAnUnknownRecordRefuses", {{{'c', 0}, "wood", 5}, {{'m', 1}, "relic", 1}}, {'c', 0}, {'m', 1},
     {{'c', "0 woodx5"}, {'m', "1 relicx1"}}},
    {"EquipsFromTheInventory", {{{'m', 2}, "sword", 1}}, {'m', 2}, {'e', 10}, {{'m', ""}, {'e', "10 swordx1"}}},
    {"EquipsOnAnOccupiedEquipCell", {{{'m', 2}, "sword", 1}, {{'e', 20}, "hat", 1}}, {'m', 2}, {'e', 20},
     {{'m', ""}, {'e', "10 swordx1, 20 hatx1"}}},
    {"RefusesItsOwnCell", {{{'m', 0}, "wood", 3}}, {'m', 0}, {'m', 0}, {{'m', "0 woodx3"}}},
    {"RefusesACellOutsideThePanel", {{{'m', 0}, "wood", 3}}, {'m', 0}, {'m', -1}, {{'m', "0 woodx3"}}},
    {"RefusesADragFromACellOutsideThePanel", {{{'m', 1}, "wood", 3}}, {'m', -1}, {'m', 1}, {{'m', "1 woodx3"}}},
};

class ItemSlotPanelDrag : public ::testing::TestWithParam<DragCase> {
protected:
    ItemSlotPanelDrag() {
        g.definitions.Item("wood");
        g.definitions.Item("stone");
        auto sword = g.definitions.Item("sword", 1);
        sword->type = ItemType::Equipment;
        sword->equip_slot = EquipSlot::Hand;
        auto hat = g.definitions.Item("hat", 1);
        hat->type = ItemType::Equipment;
        hat->equip_slot = EquipSlot::Head;
        auto satchel = g.definitions.Item("satchel", 1);
        satchel->type = ItemType::Equipment;
        satchel->equip_slot = EquipSlot::Backpack;
        // RefusesABagIntoABag needs an item that is worn as a backpack and has cells of its own.
        satchel->bag_size = 4;
        g.definitions.Load();
        panels['m'] = &g.Panel("Main", InventoryType::Inventory, "player_0", 6);
        panels['b'] = &g.Panel("Bag", InventoryType::Bag, "bag1", 4);
        panels['c'] = &g.Panel("Chest", InventoryType::Storage, "chest", 4, true);
        // Two cells, one for each slot in the list. They are then found by slot key, so a row
        // names them 10 and 20 and not 0 and 1.
        panels['e'] = &g.Panel("Equip", InventoryType::Equipment, "player_equip_0", 2, false, {EquipSlot::Hand, EquipSlot::Head});
        loose = &g.LooseCell(*panels['m']);
        g.Frame();
    }

    // A negative index yields the one loose cell whatever the panel letter says. Otherwise the
    // letter must be one of the four set in the constructor, since looking up another would insert
    // a null panel.
    ItemSlot& CellAt(const Place& p) { return p.index < 0 ? *loose : fixtures::SlotWorld::Cell(*panels[p.panel], p.index); }
    std::string Contents(char panel) { return fixtures::SlotWorld::Contents(panels[panel]->inventory_uid, panels[panel]->inventory_type); }
    // Units of each id over every inventory the panels show.
    std::map<std::string, int> Units() {
        std::map<std::string, int> units;
        for (const auto& [key, panel] : panels) {
            auto inventory = panel->GetInventory();
            // The range is wider than the panels on purpose. Equipment keys 10 and 20 lie past
            // that panel's two cells, and a unit wrongly stored at -1 or beyond the last cell is
            // still counted. Ids come from the records, so the undefined relic counts too.
            for (int index = -1; index < 120; ++index) {
                if (auto record = inventory->GetItem(index)) units[record->item_id] += record->quantity;
            }
        }
        return units;
    }

    fixtures::SlotWorld g;
    std::map<char, ItemSlotPanel*> panels;
    ItemSlot* loose = nullptr;
};

TEST_P(ItemSlotPanelDrag, MovesMergesSwapsOrRefusesWithoutLosingAUnit) {
    const DragCase& c = GetParam();
    for (const Stack& s : c.before) {
        auto inventory = panels[s.at.panel]->GetInventory();
        inventory->AddItemAt(s.id, s.at.index, s.quantity, 0, std::string("uid_") + s.id);
    }
    // The records went in behind the panels' backs, so the cells must be refreshed before a drag
    // can pick up what they show.
    fixtures::SlotWorld::Refresh();
    std::map<char, std::string> expected;
    // The state before the drag comes first and the row's text then overrides it. MovesIntoTheBag
    // names only m and b, so a stray change in the chest or the equipment still fails.
    for (const auto& [key, panel] : panels) expected[key] = Contents(key);
    for (const auto& [key, text] : c.after) expected[key] = text;
    // Has to be taken before the drag, or a lost unit would be missing from both sums.
    const std::map<std::string, int> units = Units();

    ItemSlot& from = CellAt(c.from);
    ItemSlot& to = CellAt(c.to);
    ASSERT_NE(from.GetParent(), nullptr);
    // The dragged cell's parent is asked, never the target's, so a row starting at c follows the
    // one-unit rules wherever it ends. The cast holds because CellAt returns only cells under slot
    // panels.
    static_cast<ItemSlotPanel*>(from.GetParent())->OnDragTo(&from, &to);

    for (const auto& [key, text] : expected) EXPECT_EQ(Contents(key), text) << "panel " << key;
    EXPECT_EQ(Units(), units) << "no unit is lost or created";
}

// A move out of an equipment cell lands in the cell it was moved to: a whole move and a
// one-unit move alike.
TEST_F(ItemSlotPanelDrag, AMoveOutOfAnEquipCellUnequipsIntoTheTargetCell) {
    panels['e']->GetInventory()->EquipItem(EquipSlot::Head, "hat", 0, "uid_hat");
    panels['e']->GetInventory()->EquipItem(EquipSlot::Hand, "sword", 0, "uid_sword");
    // The target is empty, so the swap amounts to moving the whole stack.
    panels['e']->SwapItems(&CellAt({'e', 20}), &CellAt({'m', 4}));
    // Moves a single unit. The sword is a stack of one, so the hand cell must end up empty, just
    // as after the whole move.
    panels['e']->SetOneItem(&CellAt({'e', 10}), &CellAt({'b', 3}));
    EXPECT_EQ(Contents('m'), "4 hatx1");
    EXPECT_EQ(Contents('b'), "3 swordx1");
    EXPECT_EQ(Contents('e'), "");
}

// Names each instance after its row, so a failing drag is reported as SwapsTwoItems and not by a
// number.
INSTANTIATE_TEST_SUITE_P(Drags, ItemSlotPanelDrag, ::testing::ValuesIn(kDrags),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tillora

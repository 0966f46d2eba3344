/*
 * Drives two slot panels, an ordinary six-cell player inventory and a one-unit chest of four
 * cells, with clicks and right clicks, and checks what gets selected, moved, combined or left
 * alone. Each test adds its own definitions or components first, then calls Start, fills the
 * inventories and refreshes so that the cells show the records. A click acts on the selection made
 * earlier, even one made in another panel, so the steps of a test build on each other. Results are
 * read from the panels' selection fields and from the inventories written out as text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/core/actions/MAction.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/actions/ActionRead.h"
#include "tillora/ui/slots/ItemActionList.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;

// The item action list of player 0: what it was asked to show and hide.
class FakeActionList : public ItemActionList {
public:
    // Registers under player 0 for as long as the object lives, so a right click in a panel finds
    // this list. The destructor takes it out again, or a later test could reach a destroyed
    // object.
    FakeActionList() { ItemActionLists().Add(0, *this); }
    ~FakeActionList() override { ItemActionLists().Remove(*this); }
    // The registration is tied to this one object, so copying is barred: a copy's destructor would
    // remove a list that was never added.
    FakeActionList(const FakeActionList&) = delete;
    FakeActionList& operator=(const FakeActionList&) = delete;

    ItemSlot* shown = nullptr;
    int hides = 0;
    void ShowActions(ItemSlot& slot) override { shown = &slot; }
    void HideActions(bool) override {
        shown = nullptr;
        ++hides;
    }
};

// A merge action that writes down the two slots it ran on.
class RecordingMerge : public MAction {
public:
    // Mutable because DoAction is const and still has to note the run.
    mutable std::vector<std::string> runs;
    void DoAction(PlayerCharacterServices&, const ActionSlot& slot, const ActionSlot& other) const override {
        // The order of the two ids is what the merge test checks: the first is the item that acts,
        // the second the one it acts on.
        runs.push_back(slot.item->id + " onto " + other.item->id);
    }
};

class ItemSlotPanelClick : public ::testing::Test {
protected:
    // The items are only declared here and not yet loaded, so a test can still add items of its
    // own before Start.
    ItemSlotPanelClick() {
        g.definitions.Item("wood");
        g.definitions.Item("stone");
        main = &g.Panel("Main", InventoryType::Inventory, "player_0", 6);
        // The final true makes this the one-unit panel: a click on one of its empty cells takes a
        // single unit, not the whole selected stack.
        chest = &g.Panel("Chest", InventoryType::Storage, "chest", 4, true);
        inventory = main->GetInventory();
    }
    // Comes after a test's own definitions and before the first AddItemAt. The frame lets the
    // panels start up before they are clicked.
    void Start() {
        g.definitions.Load();
        g.Frame();
    }
    // The text lists filled cells by index as "index idxquantity", joined by commas. Empty cells
    // are left out, so an empty inventory gives "".
    std::string Main() { return SlotWorld::Contents("player_0", InventoryType::Inventory); }
    std::string Chest() { return SlotWorld::Contents("chest", InventoryType::Storage); }
    // The refresh after the click brings cells and selection in line with the records, so the next
    // check or click sees the new state.
    void Click(ItemSlotPanel& panel, int index) {
        panel.OnClick(&SlotWorld::Cell(panel, index));
        SlotWorld::Refresh();
    }

    SlotWorld g;
    ItemSlotPanel* main = nullptr;
    ItemSlotPanel* chest = nullptr;
    std::shared_ptr<InventoryData> inventory;
};

TEST_F(ItemSlotPanelClick, AClickSelectsAndASecondClickOnTheSameCellClearsTheSelection) {
    Start();
    inventory->AddItemAt("wood", 1, 3, 0, "w");
    SlotWorld::Refresh();
    std::vector<std::string> events;
    main->onSelectSlot.Add([&](ItemSlot& s) { events.push_back("select " + std::to_string(s.index)); });
    // Takes both cells of a merge, so the events show which cell was the source as well as the
    // order in which select and merge fired.
    main->onMergeSlot.Add([&](ItemSlot& a, ItemSlot& b) {
        events.push_back("merge " + std::to_string(a.index) + " " + std::to_string(b.index));
    });

    Click(*main, 0);
    EXPECT_EQ(main->selected_slot, -1) << "an empty cell is not selected";
    Click(*main, 1);
    EXPECT_EQ(main->selected_slot, 1);
    EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), &SlotWorld::Cell(*main, 1));
    EXPECT_TRUE(SlotWorld::Cell(*main, 1).title->gameObject().activeSelf()) << "the title shows while selected";
    PlayerInterfaceServices* ui = PlayerInterfaces().Get(0);
    ASSERT_NE(ui, nullptr) << "the panels answer for the player until a HUD does";
    ASSERT_TRUE(ui->SelectedSlot().has_value());
    EXPECT_EQ(ui->SelectedSlot()->index, 1);
    EXPECT_EQ(ui->SelectedSlot()->quantity, 3);

    // The second click goes through the merge event with the same cell as source and target, hence
    // "merge 1 1". The stack itself stays as it was.
    Click(*main, 1);
    EXPECT_EQ(main->selected_slot, -1);
    EXPECT_FALSE(ui->SelectedSlot().has_value());
    EXPECT_EQ(events, (std::vector<std::string>{"select 1", "merge 1 1"}));
    EXPECT_EQ(Main(), "1 woodx3");
}

TEST_F(ItemSlotPanelClick, ARightClickKeepsOtherPanelsSelectionsAndThePlayersCancelClearsThemAll) {
    Start();
    inventory->AddItemAt("wood", 0, 3, 0, "w");
    chest->GetInventory()->AddItemAt("stone", 2, 1, 0, "s");
    SlotWorld::Refresh();
    Click(*main, 0);
    // The chest cell holds a stone while wood is selected in the main panel. A left click here
    // would act on that selection; the right click leaves both stacks and the selection alone.
    chest->OnClickRight(&SlotWorld::Cell(*chest, 2));
    EXPECT_EQ(main->selected_slot, 0);
    EXPECT_EQ(Chest(), "2 stonex1") << "a right click merges nothing";
    // The cancel goes to the player's interface and not to one panel, so it reaches the main
    // panel's selection although the chest was touched last.
    PlayerInterfaces().Get(0)->CancelSelection();
    EXPECT_EQ(main->selected_slot, -1);
    EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), nullptr);
}

TEST_F(ItemSlotPanelClick, ARightClickInTheWorldClearsEveryPanelsSelection) {
    auto& mouse = g.world.CreateObject("Mouse").AddComponent<PlayerControlsMouse>();
    Start();
    inventory->AddItemAt("wood", 0, 3, 0, "w");
    chest->GetInventory()->AddItemAt("stone", 1, 1, 0, "s");
    SlotWorld::Refresh();
    Click(*main, 0);
    // Set by hand to have a left selection in one panel and a right selection in the other, so one
    // world click must clear both kinds.
    chest->selected_right_slot = 1;
    mouse.onRightClick.Invoke(platform::Vector3::zero);
    EXPECT_EQ(main->selected_slot, -1);
    EXPECT_EQ(chest->selected_right_slot, -1);
}

// Each click on an empty cell of the one-unit panel moves one unit with a fresh uid and the same
// durability and keeps the selection; the last unit crosses with its own uid and clears it.
TEST_F(ItemSlotPanelClick, AOneUnitPanelTakesOneUnitPerClick) {
    Start();
    inventory->AddItemAt("wood", 0, 3, 7.5f, "stack");
    SlotWorld::Refresh();
    Click(*main, 0);
    // One of three units crosses: 2 stay under "stack" and 1 lies in the chest. Both records now
    // exist side by side, so they need different uids.
    Click(*chest, 0);
    EXPECT_EQ(Main(), "0 woodx2");
    EXPECT_EQ(Chest(), "0 woodx1");
    EXPECT_EQ(main->selected_slot, 0) << "the selection stays on the stack";
    const auto first = chest->GetInventory()->GetItem(0);
    EXPECT_NE(first->uid, "stack");
    EXPECT_FLOAT_EQ(first->durability, 7.5f);

    // The refusal must not drop the selection either, since the next click on cell 1 moves a unit
    // without selecting the stack again.
    Click(*chest, 0);
    EXPECT_EQ(Chest(), "0 woodx1") << "a cell holding the same item takes nothing";
    EXPECT_EQ(Main(), "0 woodx2");

    Click(*chest, 1);
    EXPECT_EQ(Main(), "0 woodx1");
    // The stack is down to one unit, so this move empties cell 0 and nothing is left to stay
    // selected.
    Click(*chest, 2);
    EXPECT_EQ(Main(), "");
    EXPECT_EQ(Chest(), "0 woodx1, 1 woodx1, 2 woodx1");
    EXPECT_EQ(chest->GetInventory()->GetItem(2)->uid, "stack") << "the last unit keeps the stack's uid";
    EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), nullptr);
}

TEST_F(ItemSlotPanelClick, TheSameItemCombinesAndClearsTheSelectionEvenWhenRefused) {
    Start();
    inventory->AddItemAt("wood", 0, 15, 0, "a");
    inventory->AddItemAt("wood", 1, 15, 0, "b");
    inventory->AddItemAt("wood", 2, 5, 0, "c");
    SlotWorld::Refresh();
    Click(*main, 0);
    Click(*main, 1);
    EXPECT_EQ(Main(), "0 woodx15, 1 woodx15, 2 woodx5") << "30 is past the stack limit of 20";
    EXPECT_EQ(main->selected_slot, -1);
    // Cell 2 has to be selected afresh because the refusal cleared the selection. 5 + 15 makes
    // exactly 20, which the limit still allows.
    Click(*main, 2);
    Click(*main, 1);
    EXPECT_EQ(Main(), "0 woodx15, 1 woodx20");
}

TEST_F(ItemSlotPanelClick, AMergeActionRunsWithTheActingItemFirstWhicheverWasSelected) {
    auto cuttable = std::make_shared<GroupData>();
    auto merge = std::make_shared<RecordingMerge>();
    // The action sits on the knife and names a group. The log becomes a valid target by being in
    // that group, not by its id.
    merge->merge_target = cuttable;
    auto knife = g.definitions.Item("knife");
    knife->actions = {merge};
    auto log = g.definitions.Item("log");
    log->groups = {cuttable};
    Start();
    inventory->AddItemAt("knife", 0, 1, 0, "k");
    inventory->AddItemAt("log", 1, 2, 0, "l");
    SlotWorld::Refresh();

    Click(*main, 0);
    Click(*main, 1);
    // The same pair in reverse: the log is selected and the knife clicked. The knife still comes
    // first in the record because it owns the action.
    Click(*main, 1);
    Click(*main, 0);
    EXPECT_EQ(merge->runs, (std::vector<std::string>{"knife onto log", "knife onto log"}));
    EXPECT_EQ(main->selected_slot, -1);
    EXPECT_EQ(Main(), "0 knifex1, 1 logx2") << "the action, not a swap, handled the pair";
}

TEST_F(ItemSlotPanelClick, ARightClickOpensTheActionListAndAClickOnThatCellOnlyClosesIt) {
    auto read = std::make_shared<ActionRead>();
    g.definitions.Item("book")->actions = {read};
    Start();
    // Local to the test body, so it leaves the registry before the fixture's world is torn down.
    FakeActionList list;
    inventory->AddItemAt("book", 2, 1, 0, "b");
    inventory->AddItemAt("wood", 3, 1, 0, "w");
    SlotWorld::Refresh();

    main->OnClickRight(&SlotWorld::Cell(*main, 3));
    EXPECT_EQ(list.shown, nullptr) << "an item without actions opens no list";
    main->OnClickRight(&SlotWorld::Cell(*main, 2));
    EXPECT_EQ(list.shown, &SlotWorld::Cell(*main, 2));
    EXPECT_EQ(main->selected_right_slot, 2);
    // Cell 2 holds a book, which a plain click would select. With the list open on that cell, the
    // click is used up by closing it.
    Click(*main, 2);
    EXPECT_EQ(list.shown, nullptr);
    EXPECT_EQ(main->selected_slot, -1);
    EXPECT_EQ(main->selected_right_slot, -1);
    EXPECT_EQ(ItemSlotPanel::GetSelectedSlotInAllPanels(), nullptr);
}

TEST_F(ItemSlotPanelClick, TheRefreshDropsASelectionWhoseStackIsGone) {
    Start();
    inventory->AddItemAt("stone", 4, 2, 0, "s");
    SlotWorld::Refresh();
    Click(*main, 4);
    EXPECT_EQ(main->selected_slot, 4);
    // Takes both units straight from the inventory, past the panel, so only the refresh can notice
    // that cell 4 is empty.
    inventory->RemoveItemAt(4, 2);
    SlotWorld::Refresh();
    EXPECT_EQ(main->selected_slot, -1);
}

}  // namespace
}  // namespace Tillora

/*
 * Tests the HUD's inventory, equipment and bag panels: when they appear, which records their cells
 * show, and what clicks, drags and digit keys do to them. The panels follow the player set on the
 * HUD and bind themselves to that player's inventories during world steps, so a test changes the
 * data, runs frames and then looks. Main inventory cells go by position, equipment cells by the
 * key of their slot, and the bag panel by the uid of the bag being worn.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/ui/hud/fixtures/HudWorld.h"
#include "tillora/ui/slots/EquipSlotUI.h"

namespace Tillora {
namespace {

using fixtures::HudWorld;

// The HUD template with its inventory, equipment and bag panels, for player 0 and its real
// inventory part.
class PlayerPanels : public ::testing::Test {
protected:
    void SetUp() override {
        apple = g.definitions.Item("apple");
        stone = g.definitions.Item("stone", 50);
        hat = g.definitions.Item("hat", 1);
        hat->type = ItemType::Equipment;
        hat->equip_slot = EquipSlot::Head;
        // Both bags go into the Backpack slot, so only one can be worn at a time, and the sizes 4
        // and 8 tell which one the panel shows.
        for (auto [id, size] : {std::pair{"satchel", 4}, std::pair{"pack", 8}}) {
            auto bag = g.definitions.Item(id, 1);
            bag->type = ItemType::Equipment;
            bag->equip_slot = EquipSlot::Backpack;
            bag->bag_size = size;
        }
        g.definitions.Load();
    }
    // Each round steps the world first and refreshes after, so the cells also show what the panels
    // bound during that step.
    void Frames(int n = 2) {
        for (int i = 0; i < n; ++i) {
            g.world.Step(0.02f);
            HudWorld::Refresh();
        }
    }
    // Asking for the inventory also creates it in the save when there is none yet, which is what
    // the hidden panels wait for.
    std::shared_ptr<InventoryData> Main() const { return InventoryData::Get(InventoryType::Inventory, 0); }
    std::shared_ptr<InventoryData> Equip() const { return InventoryData::GetEquip(InventoryType::Equipment, 0); }
    InventoryPanel& Inv() { return g.PanelOf<InventoryPanel>(); }
    EquipPanel& Eq() { return g.PanelOf<EquipPanel>(); }
    BagPanel& Bag() { return g.PanelOf<BagPanel>(); }

    HudWorld g;
    std::shared_ptr<ItemData> apple, stone, hat;
};

TEST_F(PlayerPanels, StayHiddenUntilTheSaveHoldsTheInventoryThenShowAtOnce) {
    // The HUD of player 1, who does not exist yet.
    g.hud->player_id = 1;
    Frames(3);
    EXPECT_FALSE(Inv().IsVisible());
    EXPECT_FALSE(Eq().IsVisible());
    EXPECT_FALSE(Inv().IsInventorySet());

    // The player exists, but its save record holds no inventory yet.
    fixtures::FakePlayerCharacter second(1);
    ASSERT_FALSE(PlayerData::Get()->HasInventory(1));
    Frames(3);
    EXPECT_FALSE(Inv().IsVisible());
    // The panel already knows its player at this point; only the missing inventory keeps it
    // hidden.
    EXPECT_EQ(Inv().GetPlayerID(), 1);

    // The result is not needed: the call creates the empty record, and a single frame later the
    // panels show.
    InventoryData::Get(InventoryType::Inventory, 1);
    Frames(1);
    EXPECT_TRUE(Inv().IsFullyVisible()) << "shown at once, without a fade";
    EXPECT_TRUE(Eq().IsFullyVisible());
    EXPECT_EQ(Inv().inventory_type, InventoryType::Inventory);
    EXPECT_EQ(Inv().GetInventoryUID(), "player_1");
    EXPECT_EQ(Eq().inventory_type, InventoryType::Equipment);
    EXPECT_EQ(Eq().GetInventoryUID(), "player_equip_1");
    EXPECT_EQ(InventoryPanel::Get(1), &Inv());
    EXPECT_EQ(EquipPanel::Get(1), &Eq());
    // The lookup follows the HUD's current player, so after the change to player 1 no panel
    // answers for player 0.
    EXPECT_EQ(InventoryPanel::Get(0), nullptr);
}

TEST_F(PlayerPanels, ShowThePlayersItemsAndMoveThem) {
    Main()->AddItemAt("apple", 0, 1, 0, "a");
    Main()->AddItemAt("stone", 1, 12, 0, "s");
    Main()->AddItemAt("hat", 2, 1, 0, "h");
    // Written straight into the record, past the rules for equipping: a stone is no equipment, yet
    // the Feet cell must show whatever lies under its key, 40.
    Equip()->AddItemAt("stone", static_cast<int>(EquipSlot::Feet), 1, 0, "f");
    Frames();
    EXPECT_EQ(HudWorld::Cell(Inv(), 0).GetItem(), apple.get());
    EXPECT_EQ(HudWorld::Cell(Inv(), 1).GetItem(), stone.get());
    EXPECT_EQ(HudWorld::Cell(Inv(), 1).quantity, 12);
    EXPECT_TRUE(HudWorld::Cell(Inv(), 5).gameObject().activeSelf()) << "empty cells within the size show";

    // A click selects, a second click elsewhere moves the stack.
    Inv().OnClick(&HudWorld::Cell(Inv(), 0));
    // No frame runs between the two clicks, so the selection has to take effect within the first
    // click. Cell 4 is empty, so the apple moves there whole.
    Inv().OnClick(&HudWorld::Cell(Inv(), 4));
    EXPECT_EQ(HudWorld::Contents("player_0", InventoryType::Inventory), "1 stonex12, 2 hatx1, 4 applex1");

    // The hat dragged onto the Head cell is worn, and the Head cell shows the record under key 20.
    ItemSlot* head = Eq().GetSlotByIndex(static_cast<int>(EquipSlot::Head));
    ASSERT_NE(head, nullptr);
    Inv().OnDragTo(&HudWorld::Cell(Inv(), 2), head);
    Frames();
    EXPECT_EQ(HudWorld::Contents("player_equip_0", InventoryType::Equipment), "20 hatx1, 40 stonex1");
    EXPECT_EQ(head->GetItem(), hat.get());
    EXPECT_EQ(Eq().GetSlotByIndex(static_cast<int>(EquipSlot::Feet))->GetItem(), stone.get());
    // The hat has left its old cell, so it was moved and not shown twice.
    EXPECT_EQ(HudWorld::Cell(Inv(), 2).GetItem(), nullptr);
}

TEST_F(PlayerPanels, EquipmentShowsOnlyTheSlotsItsCellsName) {
    Equip()->AddItemAt("hat", static_cast<int>(EquipSlot::Head), 1, 0, "h");
    Equip()->AddItemAt("stone", static_cast<int>(EquipSlot::Shield), 1, 0, "x");   // no Shield cell
    // Called for its effect alone: without a main inventory in the save the panels would stay
    // hidden.
    Main();
    Frames();
    int shown = 0;
    for (const auto& slot : Eq().slots) {
        auto* cell = dynamic_cast<EquipSlotUI*>(slot.get());
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(cell->gameObject().activeSelf()) << "an empty equipment cell still shows";
        // An equipment cell's index is its slot's key, so it can be used directly to look up the
        // record.
        EXPECT_EQ(cell->index, static_cast<int>(cell->equip_slot));
        // Adds 1 for a filled cell and 0 for an empty one. The shield record has no cell to show
        // it, so only the hat is counted.
        shown += cell->GetItem() != nullptr;
    }
    EXPECT_EQ(shown, 1);
    // A selection whose cell empties stays: only the main refresh drops it.
    ItemSlot* head = Eq().GetSlotByIndex(static_cast<int>(EquipSlot::Head));
    Eq().OnClick(head);
    ASSERT_EQ(Eq().selected_slot, 20);
    // The hat goes behind the panel's back, and 20 stays selected even after two frames. In the
    // inventory panel the same removal would clear the selection.
    Equip()->RemoveItemAt(20, 1);
    Frames();
    EXPECT_EQ(Eq().selected_slot, 20);
}

// A digit key: the cell's own click after clearing this panel's selection.
struct HotkeyCase {
    const char* name;
    int first;         // cell whose key goes down first, or -1; -2 selects the chest's first cell
    int key_cell;      // cell whose key goes down
    int selected;      // the main panel's selection after
    const char* contents;

    // Found through the argument's type, so a failing case is printed by name and not as bytes.
    friend void PrintTo(const HotkeyCase& c, std::ostream* out) { *out << c.name; }
};

// Adds the case parameter to the existing fixture. Deriving from TestWithParam instead would bring
// in the Test base a second time.
class PlayerPanelHotkeys : public PlayerPanels, public ::testing::WithParamInterface<HotkeyCase> {};

TEST_P(PlayerPanelHotkeys, PressTheirCell) {
    const HotkeyCase& c = GetParam();
    Main()->AddItemAt("apple", 0, 1, 0, "a");
    // Index 9 is the tenth cell, the one reached with the digit 0.
    Main()->AddItemAt("stone", 9, 3, 0, "s");
    ItemSlotPanel& chest = g.Panel("Chest", InventoryType::Storage, "chest", 4);
    InventoryData::Get(InventoryType::Storage, "chest")->AddItemAt("stone", 0, 5, 0, "c");
    Frames();
    // Fires the cell's key event as a key press would. Pressing the same key twice clears and then
    // selects again, so the cell stays selected, where two clicks would have cleared it.
    if (c.first >= 0) HudWorld::Cell(Inv(), c.first).onPressKey.Invoke(&HudWorld::Cell(Inv(), c.first));
    // Leaves five stones selected in the chest. The key clears only its own panel's selection, so
    // this one survives and the key press moves the stones into empty cell 2.
    if (c.first == -2) chest.OnClick(&HudWorld::Cell(chest, 0));
    UISlot& cell = HudWorld::Cell(Inv(), c.key_cell);
    cell.onPressKey.Invoke(&cell);
    EXPECT_EQ(Inv().selected_slot, c.selected);
    EXPECT_EQ(HudWorld::Contents("player_0", InventoryType::Inventory), c.contents);
}

// For AnotherKeySelectsItsCellInstead, key cell 0 selects the apple. Key cell 9 clears that and
// selects the stones, so both stacks stay put; without the clearing, the apple would have been
// used on the stones.
INSTANTIATE_TEST_SUITE_P(
    Keys, PlayerPanelHotkeys,
    ::testing::Values(HotkeyCase{"OneSelectsTheFirstCell", -1, 0, 0, "0 applex1, 9 stonex3"},
                      HotkeyCase{"PressedAgainStaysSelected", 0, 0, 0, "0 applex1, 9 stonex3"},
                      HotkeyCase{"ZeroIsTheTenthCell", -1, 9, 9, "0 applex1, 9 stonex3"},
                      // The panel's own selection is cleared first: another key selects its cell instead.
                      HotkeyCase{"AnotherKeySelectsItsCellInstead", 0, 9, 9, "0 applex1, 9 stonex3"},
                      HotkeyCase{"ASelectionInAnotherPanelMergesOntoTheCell", -2, 2, -1, "0 applex1, 2 stonex5, 9 stonex3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayerPanels, DigitKeysReachTheFirstTenCells) {
    // Digits run one ahead of the index and wrap at ten, as on a keyboard row: index 0 is "1" and
    // index 9 is "0".
    EXPECT_STREQ(UISlot::DigitKey(0), "1");
    EXPECT_STREQ(UISlot::DigitKey(9), "0");
    int hooked = 0;
    // Counts the cells with a handler. It must match the number of cells, so the key event is set
    // on each one and not just on those in use.
    for (const auto& slot : Inv().slots) hooked += slot->onPressKey.IsSet();
    EXPECT_EQ(hooked, static_cast<int>(Inv().slots.size()));
}

TEST_F(PlayerPanels, BagPanelFollowsTheBestEquippedBag) {
    Main()->AddItemAt("satchel", 0, 1, 0, "bag-s");
    Main()->AddItemAt("pack", 1, 1, 0, "bag-p");
    Frames();
    // Carrying bags is not enough: the panel appears only for a bag that is worn.
    EXPECT_FALSE(Bag().IsVisible());

    // Wears the satchel from cell 0. Its record's uid "bag-s" becomes the uid of the storage
    // behind the panel, so the contents belong to that one bag and not to its item type.
    g.inventory->EquipItem(Main().get(), 0);
    Frames();
    EXPECT_TRUE(Bag().IsVisible());
    EXPECT_EQ(Bag().GetStorageUID(), "bag-s");
    EXPECT_EQ(Bag().inventory_size, 4);
    EXPECT_EQ(InventoryData::Get(InventoryType::Bag, "bag-s")->size, 4);
    EXPECT_EQ(Bag().CountActiveSlots(), 4) << "the bag's cells show, empty ones included; further ones hide";
    EXPECT_EQ(BagPanel::Get(0), &Bag());

    // A bigger bag in the same slot replaces the first one.
    g.inventory->EquipItem(Main().get(), 1);
    Frames();
    EXPECT_EQ(Bag().GetStorageUID(), "bag-p");
    EXPECT_EQ(Bag().CountActiveSlots(), 8);

    g.inventory->UnequipItem(EquipSlot::Backpack);
    Frames();
    EXPECT_FALSE(Bag().IsVisible());
    EXPECT_EQ(Bag().GetStorageUID(), "");
    // Taking the bag off must also reset the uid and the size, or the hidden panel would still be
    // bound to the old bag.
    EXPECT_EQ(Bag().inventory_size, 0);

    // A blank uid is ignored.
    Bag().ShowBag(Bag().GetPlayer(), "", 5);
    EXPECT_FALSE(Bag().IsVisible());
}

}  // namespace
}  // namespace Tillora

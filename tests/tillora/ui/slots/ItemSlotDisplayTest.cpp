/*
 * Tests what item cells display for the records behind them, and how the interface manager finds
 * the panel that shows a given inventory. In the display tests definitions are loaded first, a
 * panel is bound to an inventory, records are added straight to that inventory, and RefreshPanel
 * brings them into the cells, whose widgets are then read. A table of cases covers durability
 * percentages and spoilage tints. Separate tests cover quantities, hidden cells, panel lookup by
 * inventory, and a cell of the wrong kind.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/ui/Canvas.h"
#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/ui/hub/TheUI.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;

enum class Tint { None, Yellow, Red };

// The percentage is the record's value against the definition's: 2 left of 8 reads "25%".
struct DurabilityCase {
    const char* name;
    DurabilityType type;
    float full;       // the definition's durability
    float left;       // the record's
    const char* text; // the percentage shown, or null when hidden
    Tint tint;
};

// GoogleTest finds this by its name and prints the case's name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const DurabilityCase& c, std::ostream* os) { *os << c.name; }

// The spoilage rows sit on the edges of the rules: the percentage is there at 50, yellow at 40 and
// still at 21, red at 20. Items worn by use or time show their loss at 99 already and get no tint
// even at 10. The last row has a full value of 0, from which no percentage can be formed.
const std::vector<DurabilityCase> kDurability = {
    {"FullShowsNothing", DurabilityType::UsageCount, 100, 100, nullptr, Tint::None},
    {"WornByUseShowsAnyLoss", DurabilityType::UsageCount, 100, 99, "99%", Tint::None},
    {"WornByTimeShowsAnyLossUntinted", DurabilityType::UsageTime, 100, 10, "10%", Tint::None},
    {"SpoilingHidesItsPercentAbove50", DurabilityType::Spoilage, 100, 60, nullptr, Tint::None},
    {"SpoilingShowsItAt50", DurabilityType::Spoilage, 100, 50, "50%", Tint::None},
    {"SpoilingTurnsYellowAt40", DurabilityType::Spoilage, 100, 40, "40%", Tint::Yellow},
    {"SpoilingStaysYellowAt21", DurabilityType::Spoilage, 100, 21, "21%", Tint::Yellow},
    {"SpoilingTurnsRedAt20", DurabilityType::Spoilage, 100, 20, "20%", Tint::Red},
    {"PercentOfTheFullValue", DurabilityType::UsageCount, 8, 2, "25%", Tint::None},
    {"NoDurabilityShowsNothing", DurabilityType::None, 0, 3, nullptr, Tint::None},
};

class ItemSlotDisplay : public ::testing::TestWithParam<DurabilityCase> {
protected:
    ItemSlotDisplay() {
        platform::SceneObject& hub = g.world.CreateObject("Hub");
        // Kept inactive while it is put together, so TheUI becomes active with its rectangle and
        // canvas already in place.
        hub.SetActive(false);
        hub.AddComponent<platform::RectTransform>();
        hub.AddComponent<platform::Canvas>();
        ui = &hub.AddComponent<TheUI>();
        hub.SetActive(true);
    }
    SlotWorld g;
    TheUI* ui = nullptr;
};

TEST_P(ItemSlotDisplay, ShowsThePercentageAndTheSpoilageTintAsTheDurabilityFalls) {
    const DurabilityCase& c = GetParam();
    auto food = g.definitions.Item("food");
    food->durability_type = c.type;
    food->durability = c.full;
    g.definitions.Load();
    ItemSlotPanel& panel = g.Panel("Main", InventoryType::Inventory, "player_0", 2);
    g.Frame();
    // Placed in the second cell, not the first, so a display that ignores the record's position
    // fails.
    panel.GetInventory()->AddItemAt("food", 1, 1, c.left, "f");
    panel.RefreshPanel();

    ItemSlot& cell = SlotWorld::Cell(panel, 1);
    EXPECT_EQ(cell.dura->gameObject().activeSelf(), c.text != nullptr);
    // A null text means the label is hidden; it must not reach the comparison, since comparing a
    // string with a null pointer is undefined.
    if (c.text) {
        EXPECT_EQ(cell.dura->text, c.text);
    }
    EXPECT_EQ(cell.filter->gameObject().activeSelf(), c.tint != Tint::None);
    if (c.tint != Tint::None) {
        // Compared with the hub's own colours, so changing a tint there does not break the test.
        EXPECT_EQ(cell.filter->color, c.tint == Tint::Red ? ui->filter_red : ui->filter_yellow);
    }
}

// The name becomes part of the test's name, so each row needs a unique one made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Durability, ItemSlotDisplay, ::testing::ValuesIn(kDurability),
                         [](const ::testing::TestParamInfo<DurabilityCase>& info) { return std::string(info.param.name); });

TEST(ItemSlotCells, ShowQuantitiesAboveOneThePlaceholderWhenEmptyAndHideCellsPastTheSize) {
    SlotWorld g;
    g.definitions.Item("stone");
    g.definitions.Load();
    ItemSlotPanel& panel = g.Panel("Main", InventoryType::Inventory, "player_0", 5);
    g.Frame();
    // Five cells with a size of three leave cells 3 and 4 past the end. Cell 3 stays empty and is
    // hidden, while cell 4 holds stack "c" and is shown all the same.
    panel.inventory_size = 3;
    auto inventory = panel.GetInventory();
    inventory->AddItemAt("stone", 0, 1, 0, "a");
    inventory->AddItemAt("stone", 1, 2, 0, "b");
    inventory->AddItemAt("stone", 4, 7, 0, "c");
    // No definition has this id, so the record can be stored but not resolved to an item.
    inventory->AddItemAt("unknown", 2, 5, 0, "d");
    panel.RefreshPanel();

    // Reads the widget's own active flag and not its parents', so a widget can count as shown
    // inside a hidden cell.
    auto shown = [](const auto& widget) { return widget->gameObject().activeSelf(); };
    ItemSlot& one = SlotWorld::Cell(panel, 0);
    ItemSlot& two = SlotWorld::Cell(panel, 1);
    EXPECT_TRUE(shown(one.icon));
    EXPECT_FALSE(shown(one.value)) << "a single unit shows no number";
    EXPECT_FALSE(shown(one.default_icon));
    EXPECT_TRUE(shown(two.value));
    EXPECT_EQ(two.value->text, "2");
    EXPECT_EQ(two.GetQuantity(), 2);

    ItemSlot& unknown = SlotWorld::Cell(panel, 2);
    EXPECT_TRUE(unknown.gameObject().activeSelf());
    EXPECT_EQ(unknown.GetItem(), nullptr) << "a record without definition shows as an empty cell";
    EXPECT_TRUE(shown(unknown.default_icon));
    EXPECT_FALSE(shown(unknown.icon));
    EXPECT_EQ(inventory->GetItem(2)->quantity, 5) << "and stays in the inventory";

    EXPECT_FALSE(SlotWorld::Cell(panel, 3).gameObject().activeSelf()) << "an empty cell past the size is hidden";
    ItemSlot& far = SlotWorld::Cell(panel, 4);
    EXPECT_TRUE(far.gameObject().activeSelf()) << "a stack past the size is shown";
    EXPECT_EQ(far.value->text, "7");
    EXPECT_EQ(far.GetInventoryItem()->uid, "c");
}

// The interface manager on a canvas of its own.
void AddHub(SlotWorld& g) {
    platform::SceneObject& hub = g.world.CreateObject("Hub");
    hub.AddComponent<platform::RectTransform>();
    hub.AddComponent<platform::Canvas>();
    hub.AddComponent<TheUI>();
}

TEST(ItemSlotCells, APanelCountsAsShownForItsOwnInventoryUidOnly) {
    SlotWorld g;
    AddHub(g);
    ItemSlotPanel& chest = g.Panel("Chest", InventoryType::Storage, "chest_a", 3);
    g.Frame();
    // Ends the test here if no manager registered, because the calls below go through this
    // pointer.
    ASSERT_NE(Interface(), nullptr);
    EXPECT_TRUE(Interface()->IsSlotPanelShown("chest_a"));
    EXPECT_FALSE(Interface()->IsSlotPanelShown("chest_b")) << "no panel shows that chest";
    chest.Hide(true);
    g.Frame();
    EXPECT_FALSE(Interface()->IsSlotPanelShown("chest_a")) << "bound but hidden";
    // Shown again without binding it anew: hiding the panel kept its inventory uid.
    chest.Show(true);
    g.Frame();
    EXPECT_TRUE(Interface()->IsSlotPanelShown("chest_a"));
}

TEST(ItemSlotCells, TakeEffectsEndAtTheCellOfThePanelShowingThatInventory) {
    SlotWorld g;
    AddHub(g);
    ItemSlotPanel& panel = g.Panel("Main", InventoryType::Inventory, "player_0", 3);
    g.Frame();
    SlotWorld::Cell(panel, 2).transform().SetPosition(platform::Vector3(7, 8, 0));
    ASSERT_NE(Interface(), nullptr);
    EXPECT_EQ(Interface()->SlotWorldPosition(InventoryType::Inventory, 2), platform::Vector3(7, 8, 0));
    // The same index under another inventory type yields no position at all, not that of the main
    // panel's cell.
    EXPECT_EQ(Interface()->SlotWorldPosition(InventoryType::Bag, 2), std::nullopt) << "no bag panel";
}

// A cell that is no item cell is a set-up error: named in the log, then left out of every rule.
TEST(ItemSlotCells, ACellOfAnotherKindIsLoggedAndSkipped) {
    SlotWorld g;
    g.definitions.Item("stone");
    g.definitions.Load();
    // Starts capturing before the root is activated, which is when the panel looks at its cells
    // and reports the odd one.
    platform::LogCapture log;
    platform::SceneObject& root = g.world.CreateObject("Odd");
    // Stays inactive until the slots are assigned, so the panel meets the complete list when it
    // wakes.
    root.SetActive(false);
    platform::SceneObject& plain = g.world.CreateObject("Plain", &root);
    auto& stray = plain.AddComponent<UISlot>();
    platform::SceneObject& good = g.world.CreateObject("Good", &root);
    auto& cell = good.AddComponent<ItemSlot>();
    auto& panel = root.AddComponent<ItemSlotPanel>();
    panel.slots = {platform::Ref<UISlot>(&stray), platform::Ref<UISlot>(&cell)};
    root.SetActive(true);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Plain")) << "the odd cell is named";

    panel.SetInventory(InventoryType::Inventory, "player_0", 2);
    panel.Show(true);
    g.Frame();
    panel.GetInventory()->AddItemAt("stone", 0, 2, 0, "a");
    panel.GetInventory()->AddItemAt("stone", 1, 3, 0, "b");
    panel.RefreshPanel();
    // The good cell keeps index 1 and shows the three stones there; had skipping the stray cell
    // moved it up to index 0, it would show two.
    EXPECT_EQ(cell.GetQuantity(), 3);
    // If the stray cell could be selected or dropped on, one of these calls might move or merge
    // the stacks. Both must stay as they were, with the real cell as the selection.
    panel.OnClick(&stray);
    panel.OnClick(&cell);
    panel.OnDragTo(&cell, &stray);
    EXPECT_EQ(SlotWorld::Contents("player_0", InventoryType::Inventory), "0 stonex2, 1 stonex3");
    EXPECT_EQ(panel.GetSelectedSlot(), &cell);
}

}  // namespace
}  // namespace Tillora

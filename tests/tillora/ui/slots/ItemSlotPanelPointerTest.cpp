/*
 * Checks dragging and clicking from the pointer down: a driver presses and releases over the cells
 * of the real panel template, so the input has to find its way through the canvas to the panel.
 * The fixture loads the definitions, builds controls and canvas and binds the panel to an
 * inventory. Each test then adds stacks and lets time run so that the cells show them before the
 * pointer moves.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/runner/ContentRegistration.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerDriver.h"
#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/hub/TheUI.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;

// The game's item-slot panel template on an interface canvas of 1280x720, bound to player 0's
// inventory, handled with the pointer.
class ItemSlotPanelPointer : public ::testing::Test {
protected:
    ItemSlotPanelPointer() {
        RegisterContent();
        g.definitions.Item("wood");
        g.definitions.Item("stone");
        g.definitions.Load();
        g.world.CreateObject("Controls").AddComponent<PlayerControlsMouse>();
        platform::SceneObject& canvas = g.world.CreateObject("Canvas");
        auto& rect = canvas.AddComponent<platform::RectTransform>();
        // Both anchors lie on one point, so nothing is stretched and sizeDelta alone sets the
        // size: exactly 1280 by 720.
        rect.anchorMin = rect.anchorMax = rect.pivot = {0, 0};
        rect.sizeDelta = {1280, 720};
        canvas.AddComponent<platform::Canvas>();
        canvas.AddComponent<TheUI>();
        root = &g.world.Instantiate(*catalogue.Template("templates/tillora/ui/ItemSlotPanel.json"), &canvas);
        panel = root->GetComponent<ItemSlotPanel>();
        panel->SetInventory(InventoryType::Inventory, "player_0", 15);
        panel->Show(true);
        inventory = panel->GetInventory();
    }
    platform::SceneObject& CellObject(int i) { return SlotWorld::Cell(*panel, i).gameObject(); }
    // Advances the world in frames of 1/60 s; 0.2 s is about twelve frames, in which the cells
    // catch up with the inventory.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) g.world.Step(1.0f / 60);
    }

    // Declared before the world and therefore destroyed after it, so the templates outlive the
    // objects made from them.
    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    SlotWorld g;
    platform::SceneObject* root = nullptr;
    ItemSlotPanel* panel = nullptr;
    std::shared_ptr<InventoryData> inventory;
};

TEST_F(ItemSlotPanelPointer, DraggingAStackOntoAnEmptyCellMovesItAndOntoAnotherItemSwapsThem) {
    inventory->AddItemAt("wood", 0, 3, 0, "w");
    inventory->AddItemAt("stone", 5, 2, 0, "s");
    Run(0.2f);
    platform::PointerDriver pointer(g.world);
    pointer.MoveTo(CellObject(0)).Press().MoveTo(CellObject(4)).Release();
    Run(0.2f);
    EXPECT_EQ(SlotWorld::Contents("player_0", InventoryType::Inventory), "4 woodx3, 5 stonex2");
    EXPECT_EQ(SlotWorld::Cell(*panel, 4).value->text, "3") << "the next refresh shows the moved stack";
    EXPECT_FALSE(panel->HasSlotSelected()) << "the press selected the stack, the drag let it go";

    // The first drag left wood in 4 and stone in 5, so this one starts at the stone. The records
    // are checked without running a frame: they change on release, and only the cells wait for a
    // refresh.
    pointer.MoveTo(CellObject(5)).Press().MoveTo(CellObject(4)).Release();
    EXPECT_EQ(SlotWorld::Contents("player_0", InventoryType::Inventory), "4 stonex2, 5 woodx3");
}

TEST_F(ItemSlotPanelPointer, ClickingAStackThenAnEmptyCellMovesIt) {
    inventory->AddItemAt("wood", 2, 3, 0, "w");
    Run(0.2f);
    platform::PointerDriver pointer(g.world);
    pointer.Click(CellObject(2));
    EXPECT_EQ(panel->selected_slot, 2);
    // The selection has to last through the steps between the two clicks, since the second click
    // only names the target.
    pointer.Step(30).Click(CellObject(7));
    EXPECT_EQ(SlotWorld::Contents("player_0", InventoryType::Inventory), "7 woodx3");
    EXPECT_FALSE(panel->HasSlotSelected());
}

}  // namespace
}  // namespace Tillora

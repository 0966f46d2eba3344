#include <gtest/gtest.h>

#include "tests/tillora/ui/hud/fixtures/HudWorld.h"
#include "tillora/player/controls/PlayerControls.h"
#include "tillora/ui/keys/KeyControlsUI.h"

namespace Tillora {
namespace {

using fixtures::HudWorld;

// The game's HUD with an apple selected in the first cell of its inventory row and the gamepad
// cursor on that cell.
struct HudCursor {
    HudWorld g;
    KeyControlsUI* nav = nullptr;
    InventoryPanel* row = nullptr;

    HudCursor() {
        g.definitions.Item("apple");
        g.definitions.Load();
        platform::SceneObject& c = g.world.CreateObject("Controls");
        c.AddComponent<PlayerControls>().gamepad_controls = true;
        nav = &c.AddComponent<KeyControlsUI>();
        InventoryData::Get(InventoryType::Inventory, 0)->AddItemAt("apple", 0, 3, 0, "a");
        g.Frame();
        row = &g.PanelOf<InventoryPanel>();
        row->OnClick(row->GetSlotByIndex(0));
        row->Focus();
        row->selection_index = 0;
    }
};

TEST(KeyControlsUIHud, TheAttackKeyInTheInventoryDropsTheCursorAndEverySelection) {
    HudCursor h;
    ASSERT_TRUE(h.row->HasSlotSelected());
    EXPECT_TRUE(h.nav->IsPanelFocusItem()) << "the cursor is on the apple";
    h.nav->OnPressAttack();
    EXPECT_EQ(h.nav->GetFocusedPanel(), nullptr);
    EXPECT_FALSE(h.row->HasSlotSelected());
    EXPECT_FALSE(h.nav->IsPanelFocus());
}

}  // namespace
}  // namespace Tillora

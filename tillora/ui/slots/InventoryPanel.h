#pragma once
#include <vector>

#include "platform/content/Declaration.h"
#include "platform/core/Ref.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

class PlayerUI;

// The main inventory of the HUD's player, with a digit hotkey on each of its first ten cells.
// Hidden until the player's save record holds that inventory, then bound for good and shown.
class InventoryPanel : public ItemSlotPanel {
public:
    platform::Ref<PlayerUI> parent_ui;   // the HUD above, taken at creation

    // The first panel whose player exists and has that id.
    static InventoryPanel* Get(int player_id);
    static const std::vector<InventoryPanel*>& GetAll() { return panel_list; }

    // The cell's digit key: its own click, after clearing this panel's selection so that the key of
    // the selected cell selects it again instead of deselecting it.
    void OnPressShortcut(UISlot* slot);
    void InitPanel() override;

    static void Declare(platform::Declaration<InventoryPanel>& d) { d.Inherit<ItemSlotPanel>(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static std::vector<InventoryPanel*> panel_list;
};

}  // namespace Tillora

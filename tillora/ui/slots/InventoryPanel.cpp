/*
 * Shows the player's main inventory and lets a key press on a cell act as a click. Awake registers
 * the panel, hooks the keys and hides it; InitPanel is repeated by the base class until the
 * inventory can be bound, which shows it.
 */
#include "tillora/ui/slots/InventoryPanel.h"

#include <algorithm>

#include "tillora/core/save/InventoryData.h"
#include "tillora/ui/hud/PlayerUI.h"

namespace Tillora {

std::vector<InventoryPanel*> InventoryPanel::panel_list;

InventoryPanel* InventoryPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void InventoryPanel::OnPressShortcut(UISlot* slot) {
    if (!slot) return;
    selected_slot = -1;
    // OnClick takes a click on the right-selected cell as a dismissal and selects nothing, so this
    // index has to be cleared too.
    selected_right_slot = -1;
    PressSlot(slot->index);
}

void InventoryPanel::InitPanel() {
    ItemSlotPanel::InitPanel();
    if (IsInventorySet()) return;
    if (PlayerWithSavedInventory()) BindOwnInventory(InventoryType::Inventory, InventoryData::Get(InventoryType::Inventory, current_player));
}

void InventoryPanel::Awake() {
    ItemSlotPanel::Awake();
    panel_list.push_back(this);
    parent_ui = GetComponentInParent<PlayerUI>(true);
    unfocus_when_out = true;
    platform::Ref<InventoryPanel> self(this);
    for (const auto& slot : slots) {
        if (!slot) continue;
        slot->onPressKey.Add([self](UISlot* s) {
            if (self) self->OnPressShortcut(s);
        });
    }
    Hide(true);
}

void InventoryPanel::OnDestroy() {
    ItemSlotPanel::OnDestroy();
    std::erase(panel_list, this);
}

}  // namespace Tillora

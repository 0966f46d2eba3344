/*
 * Shows the equipment inventory of the panel's player, finding the record of each cell by equip
 * slot value instead of position. Awake registers the panel and hides it. InitPanel, which the
 * base class calls from Start and at each Update, binds the inventory as soon as the player's save
 * holds one, and that binding shows the panel.
 */
#include "tillora/ui/slots/EquipPanel.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/ui/hud/PlayerUI.h"
#include "tillora/ui/slots/EquipSlotUI.h"

namespace Tillora {

std::vector<EquipPanel*> EquipPanel::panel_list;

EquipPanel* EquipPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void EquipPanel::InitPanel() {
    ItemSlotPanel::InitPanel();
    // A bound panel stops here, so the repeated calls neither fetch the inventory again nor show a
    // panel hidden since.
    if (IsInventorySet()) return;
    if (PlayerWithSavedInventory()) BindOwnInventory(InventoryType::Equipment, InventoryData::GetEquip(InventoryType::Equipment, current_player));
}

void EquipPanel::RefreshPanel() {
    std::shared_ptr<InventoryData> inventory = GetInventory();
    if (!inventory) return;
    for (const auto& slot : slots) {
        // Other kinds of cell were reported at creation.
        auto* cell = dynamic_cast<EquipSlotUI*>(slot.get());
        if (!cell) continue;
        std::shared_ptr<InventoryItemData> record = inventory->GetItem(static_cast<int>(cell->equip_slot));
        // A record whose item id has no definition is drawn as an empty cell.
        const ItemData* data = record ? ItemData::Get(record->item_id) : nullptr;
        if (record && data) ShowRecord(*cell, *record, *data);
        else cell->SetSlot(nullptr, 0, false);
    }
}

void EquipPanel::Awake() {
    ItemSlotPanel::Awake();
    panel_list.push_back(this);
    parent_ui = GetComponentInParent<PlayerUI>(true);
    unfocus_when_out = true;
    for (const auto& slot : slots) {
        if (slot && !dynamic_cast<EquipSlotUI*>(slot.get())) {
            platform::Log::Error("EquipPanel " + name() + ": cell " + slot->name() + " is not an EquipSlotUI");
        }
    }
    Hide(true);
}

void EquipPanel::OnDestroy() {
    ItemSlotPanel::OnDestroy();
    std::erase(panel_list, this);
}

}  // namespace Tillora

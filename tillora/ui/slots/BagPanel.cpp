/*
 * Binds a slot panel to the storage of a bag and shows it, and unbinds it again on hiding. Live
 * panels stand in a static list from Awake to OnDestroy, and Get searches that list by player.
 */
#include "tillora/ui/slots/BagPanel.h"

#include <algorithm>

#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {

std::vector<BagPanel*> BagPanel::panel_list;

BagPanel* BagPanel::Get(int player_id) { return FirstOfPlayer(panel_list, player_id); }

void BagPanel::ShowBag(PlayerCharacterServices* player, const std::string& uid, int max) {
    if (uid.empty()) return;
    SetInventory(InventoryType::Bag, uid, max);
    SetPlayer(player);
    SetVisible(true);
}

void BagPanel::HideBag() {
    SetInventory(InventoryType::Bag, "", 0);
    SetVisible(false);
}

void BagPanel::Awake() {
    ItemSlotPanel::Awake();
    panel_list.push_back(this);
    // The handlers test this reference before use, so an event arriving after the panel is gone
    // does nothing.
    platform::Ref<BagPanel> self(this);
    onSelectSlot.Add([self](ItemSlot& slot) {
        if (self) self->OnSelectSlot(slot);
    });
    onMergeSlot.Add([self](ItemSlot& a, ItemSlot& b) {
        if (self) self->OnMergeSlot(a, b);
    });
    unfocus_when_out = true;
}

void BagPanel::OnDestroy() {
    ItemSlotPanel::OnDestroy();
    std::erase(panel_list, this);
}

}  // namespace Tillora

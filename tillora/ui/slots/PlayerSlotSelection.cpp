/*
 * Stands in as a player's interface by registering itself under the player's id and answering from
 * the live item-slot panels.
 */
#include "tillora/ui/slots/PlayerSlotSelection.h"

#include "tillora/ui/slots/ItemActionList.h"
#include "tillora/ui/slots/ItemSlot.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

PlayerSlotSelection::PlayerSlotSelection(int id) : player_id(id) { PlayerInterfaces().Add(id, *this); }

// The registry refers to this object, so the entry must go before the object does.
PlayerSlotSelection::~PlayerSlotSelection() { PlayerInterfaces().Remove(*this); }

std::unique_ptr<PlayerSlotSelection> PlayerSlotSelection::RegisterIfMissing(int id) {
    // An existing interface is kept and null returned; otherwise the caller owns the result, and
    // dropping it ends the registration.
    if (PlayerInterfaces().Get(id)) return nullptr;
    return std::make_unique<PlayerSlotSelection>(id);
}

std::optional<PlayerInterfaceServices::Slot> PlayerSlotSelection::SelectedSlot() const {
    for (ItemSlotPanel* panel : ItemSlotPanel::GetAll()) {
        if (panel->GetPlayerID() != player_id) continue;
        if (ItemSlot* slot = panel->GetSelectedSlot()) return slot->AsActionSlot();
    }
    return std::nullopt;
}

void PlayerSlotSelection::CancelSelection() {
    ItemSlotPanel::CancelSelectionAll();
    if (ItemActionList* list = ItemActionLists().Get(player_id)) list->HideActions(false);
    onCancelSelection.Invoke();
}

}  // namespace Tillora

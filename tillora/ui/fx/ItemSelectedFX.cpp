/*
 * Supplies the shared cursor effect with the selected slot and the mouse's floor_pos; without a
 * mouse the effect keeps its place.
 */
#include "tillora/ui/fx/ItemSelectedFX.h"

#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

platform::Ref<ItemSelectedFX> ItemSelectedFX::_instance;

ItemSelectedFX* ItemSelectedFX::Get() { return _instance.get(); }

void ItemSelectedFX::Awake() { _instance = this; }

void ItemSelectedFX::OnDestroy() {
    // Leaves the entry alone if a later instance has taken it over.
    if (_instance.get() == this) _instance = platform::Ref<ItemSelectedFX>();
}

platform::Vector3 ItemSelectedFX::PointerPosition() const {
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    return mouse ? mouse->floor_pos : transform().position();
}

ItemSlot* ItemSelectedFX::SlotInHand() const { return ItemSlotPanel::GetSelectedSlotInAllPanels(); }

}  // namespace Tillora

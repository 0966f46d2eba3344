/*
 * Supplies the shared cursor effect with the dragged slot and the mouse's world position; without
 * a mouse the effect stays where it is.
 */
#include "tillora/ui/fx/ItemDragFX.h"

#include "tillora/player/controls/PlayerControlsMouse.h"
#include "tillora/ui/slots/ItemSlotPanel.h"

namespace Tillora {

platform::Ref<ItemDragFX> ItemDragFX::_instance;

ItemDragFX* ItemDragFX::Get() { return _instance.get(); }

void ItemDragFX::Awake() { _instance = this; }

void ItemDragFX::OnDestroy() {
    // Another instance may have registered since, so only this one's own entry is cleared.
    if (_instance.get() == this) _instance = platform::Ref<ItemDragFX>();
}

platform::Vector3 ItemDragFX::PointerPosition() const {
    const PlayerControlsMouse* mouse = PlayerControlsMouse::Get();
    return mouse ? mouse->GetMouseWorldPosition() : transform().position();
}

ItemSlot* ItemDragFX::SlotInHand() const { return ItemSlotPanel::GetDragSlotInAllPanels(); }

}  // namespace Tillora

/*
 * Sets the index after the base Start, so that index-based lookups reach the record stored under
 * the equip slot.
 */
#include "tillora/ui/slots/EquipSlotUI.h"

namespace Tillora {

void EquipSlotUI::Start() {
    ItemSlot::Start();
    index = static_cast<int>(equip_slot);
}

void EquipSlotUI::Declare(platform::Declaration<EquipSlotUI>& d) {
    d.Inherit<ItemSlot>().Field("equip_slot", &EquipSlotUI::equip_slot);
}

}  // namespace Tillora

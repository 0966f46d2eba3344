#pragma once
#include "platform/content/Declaration.h"
#include "tillora/core/data/DataEnums.h"
#include "tillora/ui/slots/ItemSlot.h"

namespace Tillora {

// A cell of the equipment panel: found by its equip slot, not by its position.
class EquipSlotUI : public ItemSlot {
public:
    EquipSlot equip_slot = EquipSlot::None;

    bool IsEquipSlot() const override { return true; }

    static void Declare(platform::Declaration<EquipSlotUI>& d);

    void Start() override;   // index := the numeric value of equip_slot
};

}  // namespace Tillora

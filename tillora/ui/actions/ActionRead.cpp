#include "tillora/ui/actions/ActionRead.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/ui/panels/ReadPanel.h"

namespace Tillora {

void ActionRead::DoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    ReadPanel* panel = ReadPanel::Get(0);
    if (slot.item && panel) panel->ShowPanel(slot.item->title, slot.item->desc);
}

}  // namespace Tillora

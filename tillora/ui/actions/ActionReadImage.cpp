/*
 * Sends the slot item's title with this action's own picture to read panel 1; an empty slot or a
 * missing panel shows nothing.
 */
#include "tillora/ui/actions/ActionReadImage.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/ui/panels/ReadPanel.h"

namespace Tillora {

void ActionReadImage::DoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    ReadPanel* panel = ReadPanel::Get(1);
    if (slot.item && panel) panel->ShowPanel(slot.item->title, image);
}

}  // namespace Tillora

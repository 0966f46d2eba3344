/*
 * Feeds read panel 0 from either an inventory slot or a world object; when the text source or the
 * panel is missing, nothing is shown.
 */
#include "tillora/ui/actions/ActionRead.h"

#include "tillora/core/data/ItemData.h"
#include "tillora/ui/panels/ReadPanel.h"
#include "tillora/world/props/ReadObject.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

void ActionRead::DoAction(PlayerCharacterServices&, const ActionSlot& slot) const {
    ReadPanel* panel = ReadPanel::Get(0);
    if (slot.item && panel) panel->ShowPanel(slot.item->title, slot.item->desc);
}

void ActionRead::DoAction(PlayerCharacterServices&, SelectableServices& select) const {
    // The services reference may belong to something other than a Selectable; the cast then gives
    // null and the action does nothing.
    auto* selectable = dynamic_cast<Selectable*>(&select);
    ReadObject* read = selectable ? selectable->GetComponent<ReadObject>() : nullptr;
    ReadPanel* panel = ReadPanel::Get(0);
    if (read && panel) panel->ShowPanel(read->title, read->text);
}

}  // namespace Tillora

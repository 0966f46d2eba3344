/*
 * Carries out merges on an item slot by finding the nearest world object of the target group and
 * handing it to the object form, which subclasses override; the defaults do nothing.
 */
#include "tillora/core/actions/MAction.h"

#include "tillora/core/data/CraftData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/SelectableServices.h"

namespace Tillora {

void MAction::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    SelectableServices* target = NearestSelectableOfGroup(merge_target.get(), character.Position(), search_range);
    if (target) DoAction(character, slot, *target);
}

bool MAction::CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    SelectableServices* target = NearestSelectableOfGroup(merge_target.get(), character.Position(), search_range);
    // Only the nearest object is tested, so a farther one is not tried. Passing the pointer
    // selects the object test.
    return target && target->IsInUseRange(character) && CanDoAction(character, slot, target);
}

void MAction::DoAction(PlayerCharacterServices&, const ActionSlot&, const ActionSlot&) const {}
void MAction::DoAction(PlayerCharacterServices&, const ActionSlot&, SelectableServices&) const {}

bool MAction::CanDoAction(PlayerCharacterServices&, const ActionSlot&, const ActionSlot& slot_other) const {
    // With no target group set this is false, since HasGroup rejects null.
    return slot_other.item && slot_other.item->HasGroup(merge_target.get());
}

bool MAction::CanDoAction(PlayerCharacterServices&, const ActionSlot&, SelectableServices* select) const {
    return select && select->HasGroup(merge_target.get());
}

}  // namespace Tillora

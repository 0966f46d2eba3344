/*
 * Defaults for actions, which do nothing and pass each test, plus the two kind checks; these need
 * AAction and MAction complete, so they cannot sit inline in the header both classes include.
 */
#include "tillora/core/actions/SAction.h"

#include "tillora/core/actions/AAction.h"
#include "tillora/core/actions/MAction.h"

namespace Tillora {

void SAction::DoAction(PlayerCharacterServices&, SelectableServices&) const {}
void SAction::DoAction(PlayerCharacterServices&, const ActionSlot&) const {}
bool SAction::CanDoAction(PlayerCharacterServices&, SelectableServices&) const { return true; }
bool SAction::CanDoAction(PlayerCharacterServices&, const ActionSlot&) const { return true; }

bool SAction::IsAuto() const { return dynamic_cast<const AAction*>(this) != nullptr; }
bool SAction::IsMerge() const { return dynamic_cast<const MAction*>(this) != nullptr; }

}  // namespace Tillora

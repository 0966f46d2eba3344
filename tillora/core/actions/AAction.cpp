/*
 * Defaults for self-running actions: running or selecting does nothing and both tests pass, so a
 * subclass without its own test is accepted unconditionally.
 */
#include "tillora/core/actions/AAction.h"

namespace Tillora {

void AAction::DoAction(PlayerCharacterServices&, SelectableServices&) const {}
void AAction::DoAction(PlayerCharacterServices&, const ActionSlot&) const {}
bool AAction::CanDoAction(PlayerCharacterServices&, SelectableServices&) const { return true; }
bool AAction::CanDoAction(PlayerCharacterServices&, const ActionSlot&) const { return true; }
void AAction::DoSelectAction(PlayerCharacterServices&, const ActionSlot&) const {}

}  // namespace Tillora

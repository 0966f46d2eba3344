/*
 * Finds the Trap component on the used object through SelectableComponent: the test passes only
 * for a trap that is not active, and the act activates it.
 */
#include "tillora/player/actions/ActionSetTrap.h"

#include "tillora/player/actions/SelectableComponent.h"
#include "tillora/world/traps/Trap.h"

namespace Tillora {

bool ActionSetTrap::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const {
    const Trap* trap = SelectableComponent::Of<Trap>(select);
    return trap && !trap->IsActive();
}

void ActionSetTrap::DoAction(PlayerCharacterServices&, SelectableServices& select) const {
    if (Trap* trap = SelectableComponent::Of<Trap>(select)) trap->Activate();
}

}  // namespace Tillora

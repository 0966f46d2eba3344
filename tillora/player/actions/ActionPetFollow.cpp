/*
 * Offers following to the pet's master while the pet is not following; DoAction asks only that the
 * object is a pet.
 */
#include "tillora/player/actions/ActionPetFollow.h"

#include "tillora/world/animals/Pet.h"

namespace Tillora {

bool ActionPetFollow::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    const Pet* pet = Pet::Of(&select);
    return pet && pet->GetMaster() == &character && !pet->IsFollow();
}

void ActionPetFollow::DoAction(PlayerCharacterServices&, SelectableServices& select) const {
    if (Pet* pet = Pet::Of(&select)) pet->Follow();
}

}  // namespace Tillora

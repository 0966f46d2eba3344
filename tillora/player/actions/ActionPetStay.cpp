/*
 * Offers staying to the pet's master while the pet is following; DoAction asks only that the
 * object is a pet.
 */
#include "tillora/player/actions/ActionPetStay.h"

#include "tillora/world/animals/Pet.h"

namespace Tillora {

bool ActionPetStay::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    const Pet* pet = Pet::Of(&select);
    return pet && pet->GetMaster() == &character && pet->IsFollow();
}

void ActionPetStay::DoAction(PlayerCharacterServices&, SelectableServices& select) const {
    if (Pet* pet = Pet::Of(&select)) pet->StopFollow();
}

}  // namespace Tillora

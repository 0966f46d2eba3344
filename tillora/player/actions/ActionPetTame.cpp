/*
 * Offers taming while the pet has no master, whoever the player is; DoAction passes the acting
 * character to TamePet.
 */
#include "tillora/player/actions/ActionPetTame.h"

#include "tillora/world/animals/Pet.h"

namespace Tillora {

bool ActionPetTame::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const {
    const Pet* pet = Pet::Of(&select);
    return pet && !pet->HasMaster();
}

void ActionPetTame::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    if (Pet* pet = Pet::Of(&select)) pet->TamePet(&character);
}

}  // namespace Tillora

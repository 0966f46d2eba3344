/*
 * Brings together a rideable animal and the player's riding part. Each is looked up as a
 * component, one on the selected object and one on the player's body, and if either is absent
 * there is no ride.
 */
#include "tillora/player/actions/ActionRide.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/ride/AnimalRide.h"
#include "tillora/player/ride/PlayerCharacterRide.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
AnimalRide* AnimalOf(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetComponent<AnimalRide>() : nullptr;
}

// Null for a character that is no PlayerCharacter and for one without the riding component.
PlayerCharacterRide* RidePartOf(PlayerCharacterServices& character) {
    auto* body = dynamic_cast<PlayerCharacter*>(&character);
    return body ? body->GetComponent<PlayerCharacterRide>() : nullptr;
}
}  // namespace

bool ActionRide::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    const AnimalRide* animal = AnimalOf(select);
    // Whether the animal is alive is asked here; DoAction needs only the two parts.
    return animal && !animal->IsDead() && RidePartOf(character);
}

void ActionRide::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    AnimalRide* animal = AnimalOf(select);
    PlayerCharacterRide* ride = RidePartOf(character);
    if (animal && ride) ride->RideAnimal(animal);
}

}  // namespace Tillora

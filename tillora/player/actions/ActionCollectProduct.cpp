/*
 * Offers a livestock animal's product only while one is waiting, then plays the take animation
 * towards the animal and collects when the player's short wait ends.
 */
#include "tillora/player/actions/ActionCollectProduct.h"

#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/animals/AnimalLivestock.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
constexpr float kCollectTime = 0.5f;   // seconds of the player's wait
}  // namespace

bool ActionCollectProduct::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const {
    const AnimalLivestock* animal = AnimalLivestock::Of(&select);
    return animal && animal->HasProduct();
}

void ActionCollectProduct::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    AnimalLivestock* animal = AnimalLivestock::Of(&select);
    if (!animal) return;
    character.TriggerAnim(PlayerAnimNames::Take(character), animal->transform().position(), 0);
    // The animal can disappear during the wait, so the callback holds a Ref and tests it again; a
    // raw pointer could dangle by then.
    platform::Ref<AnimalLivestock> target = animal;
    character.TriggerAction(kCollectTime, [&character, target] {
        if (AnimalLivestock* a = target.get()) a->CollectProduct(character);
    });
}

}  // namespace Tillora

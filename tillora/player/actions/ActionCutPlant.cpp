#include "tillora/player/actions/ActionCutPlant.h"

#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
constexpr float kCutTime = 0.5f;   // seconds of the player's wait
constexpr float kCutVolume = 0.8f;

Plant* PlantOf(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetComponent<Plant>() : nullptr;
}
}  // namespace

bool ActionCutPlant::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const {
    return PlantOf(select) != nullptr;
}

void ActionCutPlant::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    Plant* plant = PlantOf(select);
    if (!plant) return;
    character.TriggerAnim(PlayerAnimNames::Take(character), plant->transform().position(), 0);
    platform::Ref<Plant> target = plant;
    character.TriggerAction(kCutTime, [target] {
        Plant* p = target.get();
        if (!p) return;
        // The stage change replaces the object, and the old one's handles read empty from then on;
        // its destructible stays in memory to the end of the frame and drops the loot where it stood.
        Destructible* destruct = p->GetDestructible();
        p->GrowPlant(0);
        if (!destruct) return;
        if (AudioServices* audio = Audio(); audio && destruct->death_sound)
            audio->PlaySFX("destruct", destruct->death_sound, kCutVolume, true);
        destruct->SpawnLoots();
    });
}

}  // namespace Tillora

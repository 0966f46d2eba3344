/*
 * Harvests a fruiting plant in two stages: DoAction starts the animation and a timed wait, and the
 * callback given to TriggerAction pays the energy and harvests.
 */
#include "tillora/player/actions/ActionHarvest.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
constexpr float kHarvestTime = 0.5f;   // seconds of the player's wait

Plant* PlantOf(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetComponent<Plant>() : nullptr;
}
}  // namespace

bool ActionHarvest::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    const Plant* plant = PlantOf(select);
    return plant && plant->has_fruit && ActionRules::HasEnergy(character, energy);
}

void ActionHarvest::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    Plant* plant = PlantOf(select);
    if (!plant) return;
    character.TriggerAnim(PlayerAnimNames::Take(character), plant->transform().position(), 0);
    // The callback keeps a Ref instead of the raw pointer, so that it can test whether the plant
    // is still there after the wait.
    platform::Ref<Plant> target = plant;
    // Copied so that the callback does not depend on this action object.
    const float cost = energy;
    character.TriggerAction(kHarvestTime, [&character, target, cost] {
        Plant* p = target.get();
        if (!p) return;
        // Paid only after the plant was found again, so a plant that vanished during the wait
        // costs nothing.
        ActionRules::PayEnergy(character, cost);
        p->Harvest(character);
    });
}

}  // namespace Tillora

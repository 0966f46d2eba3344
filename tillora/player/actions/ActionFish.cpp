/*
 * Starts fishing at a provider that has an item, for a player who is out of the water and has a
 * fitting rod. The catch itself is left to PlayerCharacter::FishItem.
 */
#include "tillora/player/actions/ActionFish.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/SelectableComponent.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/items/ItemProvider.h"

namespace Tillora {

namespace {
// An empty provider counts as no spot, so both methods treat it like an object without a provider.
ItemProvider* SpotOf(SelectableServices& select) {
    ItemProvider* provider = SelectableComponent::Of<ItemProvider>(select);
    return provider && provider->HasItem() ? provider : nullptr;
}
}  // namespace

bool ActionFish::CanDoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    // The rod is counted in the equipment inventory, so one that is merely carried elsewhere does
    // not count.
    auto equipment = InventoryData::GetEquip(InventoryType::Equipment, ActionRules::PlayerIdOf(character));
    return player && !player->IsSwimming() && SpotOf(select) && equipment &&
           equipment->CountItemInGroup(fishing_rod.get()) >= 1;
}

void ActionFish::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    character.FaceToward(select.Position());
    auto* player = dynamic_cast<PlayerCharacter*>(&character);
    if (ItemProvider* spot = SpotOf(select); spot && player) player->FishItem(spot, 1);
}

}  // namespace Tillora

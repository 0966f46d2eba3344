#include "tillora/player/actions/ActionHoe.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/hoe/PlayerCharacterHoe.h"

namespace Tillora {

bool ActionHoe::CanDoAction(PlayerCharacterServices&, const ActionSlot& slot) const { return slot.equipment; }

void ActionHoe::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    auto* player = dynamic_cast<PlayerCharacter*>(&character);
    PlayerCharacterHoe* hoe = player ? player->GetComponent<PlayerCharacterHoe>() : nullptr;
    if (!hoe) return;
    const platform::Vector3 point = character.Position() + character.Facing() * hoe_range;
    // The panel's inventory may be replaced before the wait ends: the tool is found again then.
    const int player_id = ActionRules::PlayerIdOf(character);
    const int index = slot.index;
    hoe->HoeGround(point, [player_id, index] { ActionRules::UseEquippedTool(player_id, index); });
}

}  // namespace Tillora

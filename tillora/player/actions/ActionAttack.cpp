/*
 * Passes the target's destructible to the player's own Attack, which takes over from there; a
 * target without one, or a character that is not a PlayerCharacter, leaves the call without
 * effect.
 */
#include "tillora/player/actions/ActionAttack.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

void ActionAttack::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    auto* player = dynamic_cast<PlayerCharacter*>(&character);
    auto* selectable = dynamic_cast<Selectable*>(&select);
    Destructible* destruct = selectable ? selectable->GetDestructible() : nullptr;
    if (player && destruct) player->Attack(destruct);
}

}  // namespace Tillora

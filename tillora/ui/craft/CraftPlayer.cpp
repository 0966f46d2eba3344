/*
 * Walks from a HUD reference to its character and on to the character's crafting component. A
 * missing link at one step comes out as null at the next, so callers need only a single null check
 * on the result.
 */
#include "tillora/ui/craft/CraftPlayer.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/ui/hud/PlayerUI.h"

namespace Tillora {

PlayerCharacter* CraftPlayer::Of(const platform::Ref<PlayerUI>& parent_ui) {
    const PlayerUI* ui = parent_ui.get();
    return ui ? PlayerCharacter::Get(ui->player_id) : nullptr;
}

PlayerCharacterCraft* CraftPlayer::CraftOf(const platform::Ref<PlayerUI>& parent_ui) {
    PlayerCharacter* player = Of(parent_ui);
    return player ? PlayerCharacterCraft::Of(*player) : nullptr;
}

int CraftPlayer::IdOf(const platform::Ref<PlayerUI>& parent_ui) {
    const PlayerCharacter* player = Of(parent_ui);
    return player ? player->player_id : 0;
}

}  // namespace Tillora

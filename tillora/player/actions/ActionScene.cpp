#include "tillora/player/actions/ActionScene.h"

#include "tillora/core/game/TheGame.h"

namespace Tillora {

void ActionScene::DoAction(PlayerCharacterServices&, SelectableServices&) const {
    // The game controller refuses a scene that does not exist.
    if (TheGame* game = TheGame::Get()) game->TransitionToScene(scene, entry_index);
}

}  // namespace Tillora

/*
 * Asks the game controller to move on to the next day, if there is one.
 */
#include "tillora/player/actions/ActionSleepDay.h"

#include "tillora/core/game/TheGame.h"

namespace Tillora {

void ActionSleepDay::DoAction(PlayerCharacterServices&, SelectableServices&) const {
    if (TheGame* game = TheGame::Get()) game->TransitionToNextDay();
}

}  // namespace Tillora

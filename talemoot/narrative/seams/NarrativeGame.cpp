/*
 * Keeps one non-owning pointer to the game bridge, which SetGame replaces.
 */
#include "talemoot/narrative/seams/NarrativeGame.h"

namespace Talemoot {

namespace {
NarrativeGame* game_instance = nullptr;
}

NarrativeGame* Game() { return game_instance; }
void SetGame(NarrativeGame* game) { game_instance = game; }

}  // namespace Talemoot

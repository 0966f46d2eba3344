/*
 * Keeps one per-player table of characters, built on first call, and finds the nearest player by
 * scanning it.
 */
#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

PerPlayer<PlayerCharacterServices>& PlayerCharacters() {
    static PerPlayer<PlayerCharacterServices> registry;
    return registry;
}

int NearestPlayerId(const platform::Vector3& pos, float range) {
    int nearest = -1;
    // Starting from the range lets one strict comparison serve as limit and minimum; a player
    // exactly at the range is not found.
    float best = range;
    PlayerCharacters().ForEach([&](int player_id, PlayerCharacterServices& player) {
        const float d = platform::Vector3::Distance(player.Position(), pos);
        if (d < best) {
            best = d;
            nearest = player_id;
        }
    });
    return nearest;
}

}  // namespace Tillora

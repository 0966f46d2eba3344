#pragma once
#include "tillora/core/seams/PerPlayer.h"

namespace Tillora {

// What the world may ask of one player's combat part: a creature's strike lands on the player.
// The player layer implements it.
class PlayerCombatServices {
public:
    virtual ~PlayerCombatServices() = default;

    virtual void TakeDamage(int damage) = 0;
};

// The players' combat parts, by player id; each registers itself at creation.
PerPlayer<PlayerCombatServices>& PlayerCombats();

}  // namespace Tillora

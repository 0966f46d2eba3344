#pragma once
#include "platform/core/EventList.h"

namespace Tillora {

class Destructible;

// What the combat part tells the other parts of its player (the animation driver follows them):
// the combat part derives from this and raises the events.
class PlayerCombatEvents {
public:
    virtual ~PlayerCombatEvents() = default;

    platform::EventList<Destructible*, bool> onAttack;  // an attack starts: (target or null, ranged)
    platform::EventList<Destructible*> onAttackHit;      // a melee strike landed
    platform::EventList<> onDamaged;                     // damage was taken
    platform::EventList<> onDeath;                       // the player died

    virtual float GetAttackAnimSpeed() const = 0;       // the speed the attack animation plays at
};

}  // namespace Tillora

#pragma once
#include "platform/core/EventList.h"

namespace Tillora {

class Destructible;

// How the player strikes: the combat part's attack style (the values are stored in scenes).
enum class PlayerAttackBehavior {
    AutoAttack = 0,    // a click on an enemy walks there and strikes in range
    ClickToHit = 10,   // each click strikes in front
    NoAttack = 20,
};

// What the character asks of its combat part, which lives on the same object.
class PlayerCombatPart {
public:
    virtual ~PlayerCombatPart() = default;

    virtual bool IsDead() const = 0;
    virtual void Kill() = 0;
    virtual PlayerAttackBehavior AttackType() const = 0;
    virtual bool CanAttack() const = 0;                                // a strike could start now
    virtual bool CanAttack(const Destructible* target) const = 0;     // false for no target
    virtual bool CanAutoAttack(const Destructible* target) const = 0;
    virtual bool IsAttackTargetInRange(const Destructible& target) const = 0;
    virtual void Attack() = 0;                                         // a strike in front
    virtual void Attack(Destructible& target) = 0;
    // Raised each time the player is hurt; none for a part that raises nothing.
    virtual platform::EventList<>* DamagedCallback() { return nullptr; }
};

}  // namespace Tillora

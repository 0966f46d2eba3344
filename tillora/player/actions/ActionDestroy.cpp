/*
 * Sets a timed kill on a destructible and keeps the player busy for the same time. The kill runs
 * on the target, not in the player's callback, so the two timers share only their length.
 */
#include "tillora/player/actions/ActionDestroy.h"

#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
constexpr float kDestroyDelay = 0.5f;   // seconds from the use to the kill, and of the player's wait

Destructible* DestructibleOf(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetDestructible() : nullptr;
}
}  // namespace

bool ActionDestroy::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const {
    const Destructible* destruct = DestructibleOf(select);
    // Something already dead is not offered again.
    return destruct && !destruct->dead;
}

void ActionDestroy::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    Destructible* destruct = DestructibleOf(select);
    if (!destruct) return;
    destruct->KillIn(kDestroyDelay);
    character.TriggerAnim(animation, select.Position(), 0);
    // No callback is needed: this wait only holds the player.
    character.TriggerAction(kDestroyDelay, nullptr);
}

}  // namespace Tillora

/*
 * Puts the player to sleep on a construction and hands this action over as the source of the sleep
 * rates; with another kind of target or character nothing happens.
 */
#include "tillora/player/actions/ActionSleep.h"

#include "platform/core/SceneObject.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/world/objects/Craftable.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {
// A construction is the crafted kind made from a ConstructionData.
bool HasConstruction(const SelectableServices& select) {
    const auto* selectable = dynamic_cast<const Selectable*>(&select);
    if (!selectable) return false;
    // An object may carry several Craftable components, so one made from a ConstructionData is
    // enough, wherever it stands in the list.
    for (const Craftable* craftable : selectable->gameObject().GetComponents<Craftable>()) {
        if (dynamic_cast<const ConstructionData*>(craftable->GetCraftData())) return true;
    }
    return false;
}
}  // namespace

void ActionSleep::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    auto* player = dynamic_cast<PlayerCharacter*>(&character);
    if (player && HasConstruction(select)) player->Sleep(this);
}

}  // namespace Tillora

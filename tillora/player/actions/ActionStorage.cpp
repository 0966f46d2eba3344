/*
 * Opens a storage for the acting character: the test and the act find the Storage component of the
 * used object through the same helper, and without one the act does nothing.
 */
#include "tillora/player/actions/ActionStorage.h"

#include "tillora/world/stations/Storage.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {

namespace {

Storage* Target(SelectableServices& select) {
    auto* selectable = dynamic_cast<Selectable*>(&select);
    return selectable ? selectable->GetComponent<Storage>() : nullptr;
}

}  // namespace

bool ActionStorage::CanDoAction(PlayerCharacterServices&, SelectableServices& select) const { return Target(select) != nullptr; }

void ActionStorage::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    if (Storage* target = Target(select)) target->OpenStorage(character);
}

}  // namespace Tillora

/*
 * Awake keeps the player character found among the parents as a component reference, and
 * GetCharacter casts it back to the service interface; a null reference casts to null.
 */
#include "tillora/world/equip/EquipAttach.h"

#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

void EquipAttach::Declare(platform::Declaration<EquipAttach>& d) {
    d.Field("slot", &EquipAttach::slot).Field("side", &EquipAttach::side).Field("scale", &EquipAttach::scale);
}

void EquipAttach::Awake() {
    character = dynamic_cast<platform::Component*>(GetComponentInParent<PlayerCharacterServices>(true));
}

PlayerCharacterServices* EquipAttach::GetCharacter() const {
    return dynamic_cast<PlayerCharacterServices*>(character.get());
}

}  // namespace Tillora

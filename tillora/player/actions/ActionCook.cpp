#include "tillora/player/actions/ActionCook.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

bool ActionCook::CanDoAction(PlayerCharacterServices& character, const ActionSlot&, SelectableServices*) const {
    return ActionRules::HasEnergy(character, energy);
}

void ActionCook::DoAction(PlayerCharacterServices& character, const ActionSlot& slot, SelectableServices& select) const {
    character.TriggerAnim("Craft", select.Position(), 0);
    // The player is found again by its id when the wait ends: it may have gone meanwhile.
    const int player_id = ActionRules::PlayerIdOf(character);
    character.TriggerProgressAction(duration, [this, slot, player_id] {
        PlayerCharacterServices* cook = PlayerCharacters().Get(player_id);
        // The slot may have been emptied during the wait: nothing to cook then.
        if (!cook || !ItemSlotEntry::Of(slot)) return;
        slot.inventory->RemoveItemAt(slot.index, 1);
        PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(*cook);
        if (inventory && cooked_item) inventory->GainItem(*cooked_item, 1, cook->Position());
        ActionRules::PayEnergy(*cook, energy);
    });
}

}  // namespace Tillora

/*
 * Converts all the coins of a slot to gold on the player's save record, one gold per coin. Using
 * and selecting the slot both run through Convert, so they have the same result.
 */
#include "tillora/player/actions/ActionGoldCoin.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

void ActionGoldCoin::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    Convert(character, slot);
}

void ActionGoldCoin::DoSelectAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    Convert(character, slot);
}

void ActionGoldCoin::Convert(PlayerCharacterServices& character, const ActionSlot& slot) const {
    const int player_id = ActionRules::PlayerIdOf(character);
    auto entry = ItemSlotEntry::Of(slot);
    // Tested before the coins are removed, so none are lost when there is no player id or save to
    // credit.
    if (!entry || player_id < 0 || !PlayerData::Get()) return;
    // The coins held, not the ones a stale cell still shows.
    const int quantity = entry->quantity;
    slot.inventory->RemoveItemAt(slot.index, quantity);
    PlayerCharacterData::Get(player_id)->gold += quantity;
    // The effect comes last and is optional: the gold is already credited without it.
    if (ItemEffectServices* effects = ItemEffects(); effects && slot.item) effects->TakeCoin(character.Position(), *slot.item, player_id);
}

}  // namespace Tillora

/*
 * Trades one unit of the slot for the contents listed in items. The inventory part and the slot
 * are checked before the unit is removed, and each gain is made at the player's position.
 */
#include "tillora/player/actions/ActionOpen.h"

#include "platform/random/Random.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

void ActionOpen::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerInventoryServices* inventory = ItemSlotEntry::InventoryOf(character);
    // Nothing comes out of an item the slot no longer holds.
    if (!inventory || !ItemSlotEntry::Of(slot)) return;
    slot.inventory->RemoveItemAt(slot.index, 1);
    for (const auto& entry : items) {
        // Null entries are skipped, and an entry that is neither ItemData nor LootData gives
        // nothing.
        if (!entry) continue;
        if (const auto* item = dynamic_cast<const ItemData*>(entry.get())) {
            inventory->GainItem(*item, 1, character.Position());
        } else if (const auto* loot = dynamic_cast<const LootData*>(entry.get())) {
            // Drawn anew for each loot entry, so several may drop or none. At a probability of
            // 0.25 a draw of 0.2 gives the full quantity and 0.6 gives nothing.
            const float draw = platform::Random::Value();
            if (loot->item && draw <= loot->probability) inventory->GainItem(*loot->item, loot->quantity, character.Position());
        }
    }
}

}  // namespace Tillora

#include "tillora/player/actions/ActionBuild.h"

#include "tillora/core/data/CharacterData.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"
#include "tillora/world/build/Buildable.h"

namespace Tillora {

void ActionBuild::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerCharacterCraft* craft = PlayerCharacterCraft::Of(character);
    const ItemData* item = slot.item;
    if (!craft || !item) return;
    if (const ConstructionData* construction = item->construction_data.get()) {
        craft->CraftConstructionBuildMode(construction, false, [slot](Buildable& build) {
            // The entry is read before its unit leaves: a slot of one has no record afterwards.
            auto entry = ItemSlotEntry::Of(slot);
            if (!entry) return;
            PlayerData* save = PlayerData::Get();
            auto record = save ? save->GetConstructed(build.GetUID()) : nullptr;
            // A tool-like construction keeps the wear of the item it was built from.
            if (record && slot.item->HasDurability()) record->durability = entry->durability;
            slot.inventory->RemoveItemAt(slot.index, 1);
        });
    } else if (const CharacterData* made = item->character_data.get()) {
        craft->CraftCharacterBuildMode(made, false, [slot](Buildable&) {
            if (ItemSlotEntry::Of(slot)) slot.inventory->RemoveItemAt(slot.index, 1);
        });
    }
}

}  // namespace Tillora

/*
 * Shared energy and tool wear rules, which look up the player's attributes or equipment at each
 * call and keep nothing between calls.
 */
#include "tillora/core/actions/ActionRules.h"

#include "tillora/core/data/DataEnums.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"

namespace Tillora {

int ActionRules::PlayerIdOf(const PlayerCharacterServices& character) { return PlayerCharacters().IdOf(character); }

bool ActionRules::HasEnergy(const PlayerCharacterServices& character, float energy) {
    PlayerAttributeServices* attributes = PlayerAttributes().Get(PlayerIdOf(character));
    // Without registered attributes the energy counts as 0, so a cost of 0 still passes and a cost
    // of 5 fails.
    const float value = attributes ? attributes->AttributeValue(AttributeType::Energy) : 0;
    return value >= energy;
}

void ActionRules::PayEnergy(const PlayerCharacterServices& character, float energy) {
    // A character without attributes pays nothing.
    if (PlayerAttributeServices* attributes = PlayerAttributes().Get(PlayerIdOf(character)))
        attributes->AddAttribute(AttributeType::Energy, -energy);
}

void ActionRules::UseTool(const ActionSlot& slot) {
    // A slot without an inventory, or whose entry is gone, is left alone.
    if (slot.inventory && slot.inventory->HasItemIn(slot.index)) slot.inventory->AddItemDurability(slot.index, -1);
}

void ActionRules::UseEquippedTool(int player_id, int index) {
    auto equipment = InventoryData::GetEquip(InventoryType::Equipment, player_id);
    if (equipment && equipment->HasItemIn(index)) equipment->AddItemDurability(index, -1);
}

}  // namespace Tillora

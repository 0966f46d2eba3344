/*
 * Starts the placement of the plant that belongs to a slot's item. Energy and seed are not charged
 * by DoAction itself but in the callback it hands to CraftPlantBuildMode.
 */
#include "tillora/player/actions/ActionPlant.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/data/ItemData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"
#include "tillora/player/craft/PlayerCharacterCraft.h"

namespace Tillora {

bool ActionPlant::CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    return slot.item && slot.item->plant_data && ActionRules::HasEnergy(character, energy);
}

void ActionPlant::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    PlayerCharacterCraft* craft = PlayerCharacterCraft::Of(character);
    const ItemData* item = slot.item;
    const PlantData* plant = item ? item->plant_data.get() : nullptr;
    if (!craft || !plant) return;
    const float cost = energy;
    // The slot is captured by value, as the parameter may be gone when the callback runs; the
    // character is captured by reference and must still exist then.
    craft->CraftPlantBuildMode(plant, 0, false, [&character, slot, cost](Buildable&) {
        ActionRules::PayEnergy(character, cost);
        // The slot is looked up again because its content may have changed during placement.
        if (ItemSlotEntry::Of(slot)) slot.inventory->RemoveItemAt(slot.index, 1);
    });
    if (AudioServices* audio = Audio(); audio && item->craft_sound) audio->PlaySFX("craft", item->craft_sound, 0.8f, true);
}

}  // namespace Tillora

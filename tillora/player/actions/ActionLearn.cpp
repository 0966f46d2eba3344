/*
 * Teaches the recipes in learn_list from a slot's item. Reading and writing what is known go
 * through HasLearnt and Learn, which choose their route by the same test and so agree with each
 * other. DoAction then refreshes the recipe panel, plays the sound and may use up the item.
 */
#include "tillora/player/actions/ActionLearn.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/AudioServices.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/player/actions/ItemSlotEntry.h"

namespace Tillora {

namespace {

// Through the player's crafting part when it has one, else straight on its save record.
bool HasLearnt(int player_id, const std::string& id) {
    // With neither a crafting part nor save data the answer is false, so the recipe counts as not
    // learnt.
    if (PlayerCraftServices* craft = PlayerCrafts().Get(player_id)) return craft->HasLearnt(id);
    return PlayerData::Get() && PlayerCharacterData::Get(player_id)->IsIDUnlocked(id);
}

void Learn(int player_id, const std::string& id) {
    if (PlayerCraftServices* craft = PlayerCrafts().Get(player_id)) {
        craft->LearnCraft(id);
    } else if (PlayerData::Get()) {
        PlayerCharacterData::Get(player_id)->UnlockID(id);
    }
}

}  // namespace

bool ActionLearn::CanDoAction(PlayerCharacterServices& character, const ActionSlot&) const {
    const int player_id = ActionRules::PlayerIdOf(character);
    if (player_id < 0) return false;
    // One unknown recipe is enough: a list of three with two known is still offered. An empty
    // list, or one with only known or null entries, is refused.
    for (const auto& craft : learn_list) {
        if (craft && !HasLearnt(player_id, craft->id)) return true;
    }
    return false;
}

void ActionLearn::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    const int player_id = ActionRules::PlayerIdOf(character);
    // Nothing is learnt from an item the slot no longer holds.
    if (player_id < 0 || !ItemSlotEntry::Of(slot)) return;
    // Goes through the whole list, so Learn is also called for recipes already known.
    for (const auto& craft : learn_list) {
        if (craft) Learn(player_id, craft->id);
    }
    // Refreshed after the loop, so one refresh covers all the new recipes.
    if (CraftPanelServices* panel = CraftPanels().Get(player_id)) panel->RefreshRecipes();
    if (AudioServices* audio = Audio(); audio && learn_audio) audio->PlaySFX("learn", learn_audio, 0.8f, true);
    if (destroy_on_learn) slot.inventory->RemoveItemAt(slot.index, 1);
}

}  // namespace Tillora

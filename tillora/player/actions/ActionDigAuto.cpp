/*
 * Digs the spot being used, without a search, and finds the tool by group among the player's
 * equipment. The equipment is read once to permit the use and again after the wait to wear the
 * tool.
 */
#include "tillora/player/actions/ActionDigAuto.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/player/actions/SelectableComponent.h"
#include "tillora/world/traps/DigSpot.h"

namespace Tillora {

namespace {
constexpr float kDigTime = 1.5f;   // seconds of the progress wait

std::shared_ptr<InventoryData> EquipmentOf(int player_id) { return InventoryData::GetEquip(InventoryType::Equipment, player_id); }
}  // namespace

bool ActionDigAuto::CanDoAction(PlayerCharacterServices& character, SelectableServices&) const {
    auto equipment = EquipmentOf(ActionRules::PlayerIdOf(character));
    return equipment && equipment->CountItemInGroup(required_item.get()) > 0 && ActionRules::HasEnergy(character, energy);
}

void ActionDigAuto::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    DigSpot* spot = SelectableComponent::Of<DigSpot>(select);
    if (!spot) return;
    character.TriggerAnim(PlayerAnimNames::Dig(character), spot->transform().position(), 0);
    const platform::Ref<DigSpot> dug = spot;
    const int player_id = ActionRules::PlayerIdOf(character);
    character.TriggerProgressAction(kDigTime, [this, &character, dug, player_id] {
        DigSpot* s = dug.get();
        // A spot that vanished during the wait costs neither energy nor durability.
        if (!s) return;
        s->Dig();
        ActionRules::PayEnergy(character, energy);
        // Equipment may have changed during the wait. If no matching tool is left, the dig and its
        // energy cost stand and nothing wears; with several, the first match loses one point.
        auto equipment = EquipmentOf(player_id);
        if (auto tool = equipment ? equipment->GetFirstItemInGroup(required_item.get()) : nullptr) tool->durability -= 1;
    });
}

}  // namespace Tillora

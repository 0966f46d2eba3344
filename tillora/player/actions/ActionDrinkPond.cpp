#include "tillora/player/actions/ActionDrinkPond.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/core/seams/SelectableServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"

namespace Tillora {

namespace {
constexpr float kDrinkTime = 0.5f;   // seconds of the player's wait
}  // namespace

void ActionDrinkPond::DoAction(PlayerCharacterServices& character, SelectableServices& select) const {
    character.TriggerAnim(PlayerAnimNames::Take(character), select.Position(), 0);
    // The attributes are found again by the player's id when the wait ends: the player may be gone.
    const int player_id = ActionRules::PlayerIdOf(character);
    character.TriggerAction(kDrinkTime, [this, player_id] {
        PlayerAttributeServices* attributes = PlayerAttributes().Get(player_id);
        if (!attributes) return;
        attributes->AddAttribute(AttributeType::Health, drink_hp);
        attributes->AddAttribute(AttributeType::Energy, drink_energy);
        attributes->AddAttribute(AttributeType::Hunger, drink_hunger);
        attributes->AddAttribute(AttributeType::Happiness, drink_happy);
    });
}

}  // namespace Tillora

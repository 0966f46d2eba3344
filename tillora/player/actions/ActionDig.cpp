/*
 * Picks a target around the character at the start, turns the player to it, and digs after a
 * progress wait. Energy and tool wear come last, so a wait that never finishes costs nothing.
 */
#include "tillora/player/actions/ActionDig.h"

#include "tillora/core/actions/ActionRules.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/player/actions/PlayerAnimNames.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/traps/DigSpot.h"

namespace Tillora {

namespace {
constexpr float kDigTime = 1.5f;   // seconds of the progress wait
}  // namespace

bool ActionDig::CanDoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    return slot.equipment && ActionRules::HasEnergy(character, energy);
}

void ActionDig::DoAction(PlayerCharacterServices& character, const ActionSlot& slot) const {
    const platform::Vector3 pos = character.Position();
    DigSpot* spot = DigSpot::GetNearest(pos, dig_range);
    // Plants are searched only when no spot is in range: with dig_range 2, a spot 1.9 away wins
    // over a plant 0.5 away.
    Plant* plant = spot ? nullptr : Plant::GetNearest(pos, dig_range);
    platform::Vector3 face = pos;
    if (spot) face = spot->transform().position();
    else if (plant) face = plant->transform().position();
    character.TriggerAnim(PlayerAnimNames::Dig(character), face, 0);

    const platform::Ref<DigSpot> dug = spot;
    const platform::Ref<Plant> killed = plant;
    // After the wait an empty Ref cannot tell a lost target from none at all. Digging with no
    // target still runs through and pays energy and wear; losing a target pays neither.
    const bool had_target = spot || plant;
    const int player_id = ActionRules::PlayerIdOf(character);
    const int index = slot.index;
    const float cost = energy;
    character.TriggerProgressAction(kDigTime, [&character, dug, killed, had_target, player_id, index, cost] {
        // A target that went during the wait leaves nothing to dig.
        if (had_target && !dug && !killed) return;
        if (DigSpot* s = dug.get()) s->Dig();
        else if (Plant* p = killed.get()) p->Kill();
        ActionRules::PayEnergy(character, cost);
        ActionRules::UseEquippedTool(player_id, index);
    });
}

}  // namespace Tillora

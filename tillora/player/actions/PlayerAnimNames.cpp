#include "tillora/player/actions/PlayerAnimNames.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/seams/PlayerAnimPart.h"

namespace Tillora {

namespace {
const PlayerAnimPart* AnimOf(const PlayerCharacterServices& character) {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    return player ? player->Animation() : nullptr;
}
}  // namespace

std::string PlayerAnimNames::Take(const PlayerCharacterServices& character) {
    const PlayerAnimPart* anim = AnimOf(character);
    return anim ? anim->TakeAnim() : std::string();
}

std::string PlayerAnimNames::Water(const PlayerCharacterServices& character) {
    const PlayerAnimPart* anim = AnimOf(character);
    return anim ? anim->WaterAnim() : std::string();
}

}  // namespace Tillora

/*
 * Answers which animation name a player uses for an action. Each public method passes its own
 * getter to NameOf, which finds the player's animation part and calls it.
 */
#include "tillora/player/actions/PlayerAnimNames.h"

#include "tillora/player/character/PlayerCharacter.h"
#include "tillora/player/seams/PlayerAnimPart.h"

namespace Tillora {

namespace {
// The getter comes as a pointer to a member function; the call is still virtual, so the override
// in the player's actual animation part answers.
std::string NameOf(const PlayerCharacterServices& character, std::string (PlayerAnimPart::*name)() const) {
    const auto* player = dynamic_cast<const PlayerCharacter*>(&character);
    const PlayerAnimPart* anim = player ? player->Animation() : nullptr;
    return anim ? (anim->*name)() : std::string();
}
}  // namespace

std::string PlayerAnimNames::Take(const PlayerCharacterServices& character) { return NameOf(character, &PlayerAnimPart::TakeAnim); }
std::string PlayerAnimNames::Water(const PlayerCharacterServices& character) { return NameOf(character, &PlayerAnimPart::WaterAnim); }
std::string PlayerAnimNames::Dig(const PlayerCharacterServices& character) { return NameOf(character, &PlayerAnimPart::DigAnim); }
std::string PlayerAnimNames::Hoe(const PlayerCharacterServices& character) { return NameOf(character, &PlayerAnimPart::HoeAnim); }

}  // namespace Tillora

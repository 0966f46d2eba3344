#pragma once
#include <string>

namespace Tillora {

class PlayerCharacterServices;

// The animation names an action plays on a player: those of its animation part, or "" for a
// player without one.
class PlayerAnimNames {
public:
    static std::string Take(const PlayerCharacterServices& character);
    static std::string Water(const PlayerCharacterServices& character);
    static std::string Dig(const PlayerCharacterServices& character);
    static std::string Hoe(const PlayerCharacterServices& character);
};

}  // namespace Tillora

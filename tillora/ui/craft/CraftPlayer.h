#pragma once
#include "platform/core/Ref.h"

namespace Tillora {

class PlayerCharacter;
class PlayerCharacterCraft;
class PlayerUI;

// The player a crafting panel serves: the one of the HUD above it. A panel outside any HUD serves
// no one and shows nothing, rather than borrowing another player's recipes.
class CraftPlayer {
public:
    static PlayerCharacter* Of(const platform::Ref<PlayerUI>& parent_ui);
    static PlayerCharacterCraft* CraftOf(const platform::Ref<PlayerUI>& parent_ui);
    static int IdOf(const platform::Ref<PlayerUI>& parent_ui);   // 0 without a player
};

}  // namespace Tillora

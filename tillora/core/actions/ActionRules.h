#pragma once
#include "tillora/core/actions/ActionSlot.h"

namespace Tillora {

class PlayerCharacterServices;

// The rules that every concrete action shares: the energy it asks and pays, and the wear of the
// tool it uses.
class ActionRules {
public:
    // The player id a character is registered under, or -1.
    static int PlayerIdOf(const PlayerCharacterServices& character);
    // The character's Energy is at least `energy` (tested up front).
    static bool HasEnergy(const PlayerCharacterServices& character, float energy);
    // Pays the energy (in the callback, when the effect happens).
    static void PayEnergy(const PlayerCharacterServices& character, float energy);
    // The entry at the slot loses one durability, without a lower bound; the game controller's
    // durability update removes entries that reach 0.
    static void UseTool(const ActionSlot& slot);
    // The same for the entry at `index` of the player's equipment, looked up now: a callback that
    // runs after a wait cannot trust the inventory a slot showed when the action started.
    static void UseEquippedTool(int player_id, int index);
};

}  // namespace Tillora

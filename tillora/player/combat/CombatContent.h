#pragma once

namespace Tillora {

// Registers the player's combat component with the content registry.
void RegisterCombatContent();

}  // namespace Tillora

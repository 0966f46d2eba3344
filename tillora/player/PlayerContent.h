#pragma once

namespace Tillora {

// Makes the player's components known to the content loader (scenes and templates name them).
void RegisterPlayerContent();

}  // namespace Tillora

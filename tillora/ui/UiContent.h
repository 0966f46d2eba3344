#pragma once

namespace Tillora {

// Registers the interface's components for content and joins the interface to the core: the
// hub answers the interface seam, the black panel the screen fade, and the game-over event shows
// the hub's game-over panel.
void RegisterUiContent();

}  // namespace Tillora

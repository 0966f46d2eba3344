#pragma once

namespace Talemoot {

// Makes the narrative's panels known to content files. The panel base and the canvas hub take
// "Talemoot." names ("Talemoot.UIPanel", "Talemoot.TheUI"), apart from a game's own; the others
// their class names. Called once by the runner and by tests; calling again is harmless.
void RegisterDisplayContent();

}  // namespace Talemoot

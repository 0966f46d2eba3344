#pragma once

namespace platform {

// Makes the canvas element classes known to scene files under their class names. Safe to call
// more than once.
void RegisterUiContent();

}  // namespace platform

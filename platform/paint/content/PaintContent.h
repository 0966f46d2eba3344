#pragma once

namespace platform {

// Makes the paint component classes known to scene files under their class names. Safe to call
// more than once.
void RegisterPaintContent();

}  // namespace platform

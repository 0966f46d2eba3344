#pragma once

namespace platform {

// Makes the core's component classes (ActiveSwitch) known to scene files under their class
// names. Safe to call more than once.
void RegisterCoreContent();

}  // namespace platform

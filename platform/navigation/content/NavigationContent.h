#pragma once

namespace platform {

// Makes the navigation component classes known to scene files under their class names. Safe to
// call more than once.
void RegisterNavigationContent();

}  // namespace platform

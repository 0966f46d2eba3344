#pragma once

namespace platform {

// Makes the animation component classes known to scene files under their class names, and reads
// the animator controller files their fields name. Safe to call more than once.
void RegisterAnimationContent();

}  // namespace platform

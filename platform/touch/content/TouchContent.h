#pragma once

namespace platform {

// Makes the touch control classes (joystick, dual-stick animator) known to scene files under
// their class names. Safe to call more than once.
void RegisterTouchContent();

}  // namespace platform

#pragma once
#include "platform/math/Vector2.h"

namespace platform {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in the current frame. A lifted finger is reported once more,
// in the frame it was lifted, with phase Ended.
struct Touch {
    int fingerId = 0;
    Vector2 position;       // pixels from the bottom-left
    Vector2 deltaPosition;  // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;
    int tapCount = 1;
};

}  // namespace platform

#pragma once
#include <array>
#include <optional>
#include <set>
#include <vector>

#include "platform/math/Vector2.h"

namespace platform {

// The raw device state the input system samples at the start of a frame: what is held and
// where, not the edges (those are derived from two samples).
struct InputFrame {
    struct Finger {
        int fingerId = 0;
        Vector2 position;
    };

    std::set<int> keys;                      // key codes held
    Vector2 mousePosition;                   // pixels from the bottom-left
    std::array<bool, 3> mouseButtons{};      // left, right, middle held
    Vector2 scrollDelta;                     // this frame's scroll (y is the wheel)
    std::optional<Vector2> mouseMotion;      // pixels; when empty, the change of the pointer position
    std::vector<Finger> fingers;             // fingers down, in order of first contact
};

}  // namespace platform

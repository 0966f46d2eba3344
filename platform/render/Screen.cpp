/*
 * Keeps each side at one pixel or more: 0 x -5 becomes 1 x 1.
 */
#include "platform/render/Screen.h"

#include <algorithm>

namespace platform {

void Screen::SetResolution(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

}  // namespace platform

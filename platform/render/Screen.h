#pragma once

namespace platform {

// The size of the game's screen in pixels. Headless it is whatever the runner or a test sets
// (1280 x 720 unless set); a window back-end sets it from the window.
class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // Sizes below one pixel are raised to one, so aspect ratios stay finite.
    static void SetResolution(int width, int height);
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    static inline int width_ = 1280;
    static inline int height_ = 720;
    static inline float dpi_ = 96.0f;
};

}  // namespace platform

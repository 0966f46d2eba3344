#pragma once
#include <optional>
#include <string>

namespace platform {

class World;

struct WindowedRunOptions {
    int width = 1280;
    int height = 720;
    std::string title = "Farm";
    // A scripted run: this many frames of `frameTime` each, then the window closes. Without
    // it the game runs on real time until the window is closed.
    std::optional<long> frames;
    float frameTime = 1.0f / 60.0f;
    // Written (PNG) after the last frame of a scripted run.
    std::string screenshotPath;
    bool hidden = false;
};

// Whether a desktop session is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

// Runs the world in a window with the OpenGL renderer, SDL input and sound: each frame takes
// the window's events into the input driver, steps the world, updates the sound and draws.
// Answers the process exit code: 0, or 1 when the window, renderer or screenshot failed
// (with the reason logged).
int RunWindowed(World& world, const WindowedRunOptions& options);

}  // namespace platform

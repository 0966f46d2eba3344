#pragma once
#include <functional>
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
    // Called before each step of a scripted run with the frame's index; when set, the run
    // takes its input from it alone and none from the window.
    std::function<void(long frame)> beforeStep;
};

// What a windowed run did: its frames and their mean real time (step, sound and drawing).
struct WindowedRunStats {
    long frames = 0;
    double meanFrameSeconds = 0;
};

// Whether a desktop session is there to open a window on (DISPLAY or WAYLAND_DISPLAY set).
bool DisplayAvailable();

// Runs the world in a window with the OpenGL renderer, SDL input and sound: each frame takes
// the window's events into the input driver, steps the world, updates the sound and draws.
// The sound device is opened once the world has a source with sound to play. Answers the
// process exit code: 0, or 1 when the window, renderer or screenshot failed (with the reason
// logged); `stats`, when given, says what ran.
int RunWindowed(World& world, const WindowedRunOptions& options, WindowedRunStats* stats = nullptr);

}  // namespace platform

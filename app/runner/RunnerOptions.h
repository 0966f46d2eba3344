#pragma once
#include <optional>
#include <string>
#include <vector>

// Command line of the runner.
struct RunnerOptions {
    // The clock adds each frame's seconds to a double; up to 2^52 frames the sum still grows by
    // every frame, whatever the frame time, so no run is longer.
    static constexpr long kMaxFrames = long{1} << 52;

    bool headless = false;
    std::optional<int> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string scene;
    std::string assetsDir;  // content root; empty for the source tree's assets/
    std::string inputScript;
    std::string screenshot;  // PNG of the last frame of a windowed run
    int windowWidth = 1280;
    int windowHeight = 720;
    float frameTime = 1.0f / 60.0f;
    bool frameTimeGiven = false;
    bool help = false;

    // The scene a run without --scene starts.
    static constexpr const char* kDefaultScene = "Farm";

    // Answers an error message, or nothing when the arguments are valid.
    std::optional<std::string> Parse(const std::vector<std::string>& args);
    // What the arguments cannot do where the run goes (in a window or headless): an error
    // message, or nothing when the run does all that was asked.
    std::optional<std::string> CheckFor(bool windowed) const;
    static const char* Usage();

    // A counted run steps a fixed number of frames of frameTime each; a window without --frames,
    // --seconds, --screenshot or --input runs on real time instead until it is closed.
    bool Counted() const { return frames || seconds || !screenshot.empty() || !inputScript.empty(); }

    // Frames to run: --frames, or --seconds of frameTime each, else one second; without either
    // limit an input script runs to its last command (scriptLastFrame, -1 without a script).
    // At most kMaxFrames.
    long FrameCount(long scriptLastFrame = -1) const;

    // An input script needs frames up to its last command, at `line` of `file`: an error message
    // when that lies past the most frames a run may have, else nothing.
    static std::optional<std::string> CheckScriptEnd(const std::string& file, long lastFrame, int line);
};

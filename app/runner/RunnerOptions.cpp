/*
 * Turns the command line into the fields of RunnerOptions and works out how many frames a run
 * lasts. Parse goes first and refuses what is wrong whatever the display; CheckFor follows once it
 * is known whether the run has a window. FrameCount relies on Parse having bounded seconds against
 * frameTime, and CheckScriptEnd holds a script's last frame to the same kMaxFrames. Errors come
 * back as text, and nullopt means that all is well.
 */
#include "app/runner/RunnerOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

// The whole text must be a number: "12" passes, while "12x", an empty text, a leading space or
// plus sign, and a value too large for int all fail.
bool ParseNumber(const std::string& text, int& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// Also "nan" and "inf", which the callers refuse by their own ranges.
bool ParseNumber(const std::string& text, double& out) {
    // stod throws when it finds no number or one out of range, and otherwise stops at the first
    // character it cannot use, so the count of used characters is what refuses "5s".
    try {
        size_t used = 0;
        out = std::stod(text, &used);
        return used == text.size();
    } catch (...) {
        return false;
    }
}

std::string Shown(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

const char* RunnerOptions::Usage() {
    return "usage: farm [--headless] [--frames N | --seconds S] [--frame-time S] [--data-dir DIR]\n"
           "            [--scene NAME] [--assets DIR] [--input FILE] [--window-size WxH] [--screenshot FILE]\n"
           "  --scene NAME        load the scene assets/scenes/NAME.json (default: Farm)\n"
           "  --assets DIR        content folder (default: the source tree's assets/)\n"
           "  --input FILE        replay scripted input, to its last command unless --frames/--seconds\n"
           "  --window-size WxH   pixels of the window, or of the screen when headless (1280x720)\n"
           "  --screenshot FILE   write the last frame as PNG (after --frames N; 60 by default)\n"
           "  Runs in a window when a display is set, unless --headless. A window runs on real time\n"
           "  until closed unless --frames, --seconds, --screenshot or --input is given.\n";
}

std::optional<std::string> RunnerOptions::Parse(const std::vector<std::string>& args) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Steps i onto the option's value, so the loop does not read that value as an option of
        // its own; null when the option comes last.
        auto value = [&]() -> const std::string* { return i + 1 < args.size() ? &args[++i] : nullptr; };
        if (a == "--headless") {
            headless = true;
        } else if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--frames") {
            int n = 0;
            const std::string* v = value();
            if (!v || !ParseNumber(*v, n) || n < 0) return "--frames needs a whole number of frames";
            frames = n;
        } else if (a == "--seconds") {
            double s = 0;
            const std::string* v = value();
            if (!v || !ParseNumber(*v, s) || s < 0) return "--seconds needs a number of seconds";
            // Catches nan, which slips through the test above because every comparison with nan is
            // false, as well as plain infinity.
            if (!std::isfinite(s)) return "--seconds needs a finite number of seconds, not " + *v;
            seconds = s;
        } else if (a == "--frame-time") {
            double s = 0;
            const std::string* v = value();
            // Checked again as a float: a tiny time rounds to 0. The negated test refuses nan.
            if (!v || !ParseNumber(*v, s) || !(s > 0 && s <= 1) || !(static_cast<float>(s) > 0)) {
                return "--frame-time needs seconds in (0, 1]";
            }
            frameTime = static_cast<float>(s);
            // Kept apart from the value, so that CheckFor can tell a frame time that was asked for
            // from the default, even when both are equal.
            frameTimeGiven = true;
        } else if (a == "--data-dir") {
            const std::string* v = value();
            if (!v || v->empty()) return "--data-dir needs a folder";
            dataDir = *v;
        } else if (a == "--scene") {
            const std::string* v = value();
            if (!v || v->empty()) return "--scene needs a scene name";
            scene = *v;
        } else if (a == "--assets") {
            const std::string* v = value();
            if (!v || v->empty()) return "--assets needs a folder";
            assetsDir = *v;
        } else if (a == "--input") {
            const std::string* v = value();
            if (!v || v->empty()) return "--input needs a file";
            inputScript = *v;
        } else if (a == "--screenshot") {
            const std::string* v = value();
            if (!v || v->empty()) return "--screenshot needs a file";
            screenshot = *v;
        } else if (a == "--window-size") {
            const std::string* v = value();
            // A missing value counts as a missing x, and the test below then stops before it
            // touches v. "1280x720" splits at index 4 into 1280 and 720; in "1280x720x2" the
            // second part is "720x2", which ParseNumber refuses.
            size_t x = v ? v->find('x') : std::string::npos;
            int w = 0, h = 0;
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) || !ParseNumber(v->substr(x + 1), h) ||
                w < 1 || h < 1 || w > 16384 || h > 16384) {
                return "--window-size needs WIDTHxHEIGHT in pixels, such as 1280x720";
            }
            windowWidth = w;
            windowHeight = h;
        } else {
            return "unknown option " + a;
        }
    }
    // Checks that span several options wait until all are read, so their order does not matter:
    // --frame-time may follow --seconds.
    if (frames && seconds) return "give --frames or --seconds, not both";
    // Compared as a double, before anything is converted to a whole number, so that the rounding
    // in FrameCount stays within long.
    if (seconds && *seconds / frameTime > static_cast<double>(kMaxFrames)) {
        return "--seconds " + Shown(*seconds) + " at --frame-time " + Shown(frameTime) + " is more than " +
               std::to_string(kMaxFrames) + " frames, the most the clock counts";
    }
    if (headless && !screenshot.empty()) return "--screenshot needs a window; drop --headless";
    return std::nullopt;
}

std::optional<std::string> RunnerOptions::CheckFor(bool windowed) const {
    if (!screenshot.empty() && !windowed) {
        return "--screenshot needs a window and no display is set (run under Xvfb, or drop --screenshot)";
    }
    // Counted() also holds with --screenshot or --input, so a frame time is accepted with those
    // too.
    if (windowed && frameTimeGiven && !Counted()) {
        return "--frame-time needs --frames or --seconds in a window (without them it runs on real time)";
    }
    return std::nullopt;
}

std::optional<std::string> RunnerOptions::CheckScriptEnd(const std::string& file, long lastFrame, int line) {
    // Frames count from 0, so a command on frame kMaxFrames - 1 is the last that fits into
    // kMaxFrames frames.
    if (lastFrame < kMaxFrames) return std::nullopt;
    return file + ":" + std::to_string(line) + ": frame " + std::to_string(lastFrame) + " is past the " +
           std::to_string(kMaxFrames) + " frames a run may have, the most the clock counts";
}

long RunnerOptions::FrameCount(long scriptLastFrame) const {
    if (frames) return *frames;
    // Rounded, not cut off: 2 seconds at the default frame time divide to just under 120, because
    // the float 1/60 is slightly large, and must still give 120 frames.
    if (seconds) return std::min(std::lround(*seconds / frameTime), kMaxFrames);  // Parse bounded it
    // Compared before adding 1, so a huge last frame cannot overflow. A script ending on frame 89
    // gives 90 frames; one ending on frame 10, or no script (-1), gives the minimum of 60.
    const long toScriptEnd = scriptLastFrame < kMaxFrames ? scriptLastFrame + 1 : kMaxFrames;
    return std::max(60L, toScriptEnd);
}

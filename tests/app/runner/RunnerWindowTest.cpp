/*
 * Runs the built farm executable through a shell and judges it from outside, by exit code, printed
 * text and the files it leaves. The suite shares one virtual display, while each test has its own
 * temporary folder for screenshots and data. Farm builds the command, waits for its end and
 * returns an Outcome; the tests then decode the screenshots or match the messages. Without Xvfb
 * the tests are skipped, and if it is installed but does not start they fail with its reason.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/VirtualDisplay.h"
#include "tests/support/PngDecode.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace platform::testing;

namespace {

struct Outcome {
    // Remains -1 when the pipe cannot be opened, and is set to -1 when the shell did not exit
    // normally.
    int exitCode = -1;
    std::string output;  // stdout and stderr
};

// Whether the parts of `pattern` between "..." appear in `text` in that order.
bool ContainsInOrder(const std::string& text, const std::string& pattern) {
    // One position walks through the text and the other through the pattern. For "and ... has no
    // Farm scene", "and " is found first and " has no Farm scene" is then sought only behind it,
    // so the path between them may be anything.
    size_t from = 0, at = 0;
    while (true) {
        const size_t gap = pattern.find("...", at);
        const std::string part = pattern.substr(at, gap == std::string::npos ? std::string::npos : gap - at);
        const size_t found = text.find(part, from);
        if (found == std::string::npos) return false;
        if (gap == std::string::npos) return true;
        // Moves past the match, so two parts cannot share the same characters.
        from = found + part.size();
        at = gap + 3;
    }
}

// The shell takes everything within single quotes literally except the quote itself, which has to
// close the string, stand escaped and open it again: it's becomes 'it'\''s'.
std::string Quoted(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The farm executable run as a player starts it, on the test's own Xvfb (or on none).
class RunnerWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (!VirtualDisplay::Available()) return;
        // release() hands the display to a raw static pointer, so TearDownTestSuite must delete
        // it.
        display_ = VirtualDisplay::Start(1280, 720, &problem_).release();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    // Runs before each test, and either a skip or a failed assertion keeps the body from running.
    // Farm relies on that, since it reads the display's name without testing the pointer.
    void SetUp() override {
        if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed (tools/setup.sh installs it)";
        ASSERT_NE(display_, nullptr) << problem_;
    }

    static Outcome Farm(const std::vector<std::string>& args, bool withDisplay = true) {
        // Clearing these variables keeps the developer's own desktop session and audio setting
        // from deciding which drivers SDL picks.
        std::string command = "env -u WAYLAND_DISPLAY -u SDL_AUDIODRIVER ";
        command += withDisplay ? "DISPLAY=" + display_->name() : std::string("-u DISPLAY");
        // Under the sanitizers the session bus library behind SDL's window keeps a few blocks to
        // the end; the runner's own memory is checked by the headless runs.
        command += " ASAN_OPTIONS=detect_leaks=0";
        command += " " + Quoted(FARM_RUNNER);
        for (const auto& a : args) command += " " + Quoted(a);
        // popen's read mode delivers stdout alone, so the shell has to merge stderr into it for
        // messages to be seen.
        command += " 2>&1";
        Outcome outcome;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe) return outcome;
        char buffer[4096];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) outcome.output.append(buffer, n);
        // The pipe is read to its end first; a child with much output could otherwise block on a
        // full pipe. pclose returns a wait status, not the exit code, hence the macros below.
        const int status = pclose(pipe);
        outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return outcome;
    }

    static std::string Source(const std::string& path) { return std::string(FARM_SOURCE_DIR) + "/" + path; }

    TempFolder temp_{"farm-runner"};
    static inline VirtualDisplay* display_ = nullptr;
    static inline std::string problem_;
};

// The fixture scene has a red button at (100, 100) to (300, 300) whose click shows a hidden
// green panel at (700, 200) to (1000, 500); press.input clicks it.
TEST_F(RunnerWindowTest, ScriptedRunInTheWindowEndsWithAScreenshotOfTheScriptedState) {
    // Both runs share these arguments and differ only in what is passed as extra, so a difference
    // between the pictures comes from the script.
    auto run = [&](const std::string& shot, std::vector<std::string> extra) {
        std::vector<std::string> args = {"--assets",      Source("tests/app/fixtures"), "--scene", "PressToShow",
                                         "--window-size", "1280x720",                   "--screenshot", shot,
                                         "--data-dir",    temp_ / "data"};
        args.insert(args.end(), extra.begin(), extra.end());
        return Farm(args);
    };
    const std::string scripted = temp_ / "scripted.png";
    Outcome outcome = run(scripted, {"--input", Source("tests/app/press.input")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.output;
    // The same summary as a headless run, with the mean frame time; the script's 15 frames
    // round up to the one second a run lasts at least.
    EXPECT_NE(outcome.output.find("ran 60 frames of scene 'PressToShow'"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("mean frame time"), std::string::npos) << outcome.output;
    // The ALSA library writes its complaints to stderr, and a machine without sound must not fill
    // the player's output with them.
    EXPECT_EQ(outcome.output.find("ALSA"), std::string::npos) << outcome.output;

    const std::string unscripted = temp_ / "unscripted.png";
    // Lasts as long as the scripted run, 60 frames, so the hidden panel cannot be put down to a
    // shorter run.
    ASSERT_EQ(run(unscripted, {"--frames", "60"}).exitCode, 0);

    auto pixel = [](const std::string& file, int x, int y) {
        std::string error;
        auto image = DecodePng(TempFolder::ReadBytes(file), &error);
        // An ASSERT would need a function returning void, so the failure is recorded here and a
        // default colour returned to let the test go on.
        EXPECT_TRUE(image) << file << ": " << error;
        if (!image) return Rgba8{};
        EXPECT_EQ(image->width, 1280);
        EXPECT_EQ(image->height, 720);
        return image->AtScreenPoint(x, y);
    };
    // The points are the middles of the two shapes: (700 + 1000) / 2 and (200 + 500) / 2 give 850,
    // 350 for the panel, and the button's corners give 200, 200.
    const Rgba8 panel = pixel(scripted, 850, 350), button = pixel(scripted, 200, 200);
    auto show = [](const Rgba8& c) { return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b); };
    // Bounds instead of exact colours leave room for small differences in drawing.
    EXPECT_TRUE(panel.g > 200 && panel.r < 40 && panel.b < 40) << show(panel);
    EXPECT_TRUE(button.r > 200 && button.g < 40) << show(button);
    const Rgba8 hidden = pixel(unscripted, 850, 350);
    EXPECT_FALSE(hidden.g > 200 && hidden.r < 40) << "the panel shows without the click";
}

// What the runner cannot do exits 2 with a message before anything runs, never 0 having done less.
TEST_F(RunnerWindowTest, RefusesWhatItCannotDoWithExitTwo) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        bool withDisplay;
        const char* message;
    };
    const std::string shot = temp_ / "never.png";
    // The first two cases have no display, while the third has one and gives it up with
    // --headless, so the advice in the message differs. In the last case "..." stands for the
    // assets folder, whose path depends on the machine.
    const std::vector<Case> cases = {
        {"screenshot without a display", {"--screenshot", shot}, false, "--screenshot needs a window and no display"},
        {"scripted screenshot without a display",
         {"--input", Source("tests/app/walk.input"), "--screenshot", shot},
         false,
         "--screenshot needs a window and no display"},
        {"headless screenshot", {"--headless", "--screenshot", shot}, true,
         "--screenshot needs a window; drop --headless"},
        {"frame time on real time", {"--frame-time", "0.02"}, true,
         "--frame-time needs --frames or --seconds in a window"},
        {"no farm to start", {"--headless", "--assets", Source("tests/app/fixtures")}, true,
         "no --scene given and ... has no Farm scene; pass --scene NAME"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // Added to each case so that the folder's absence afterwards shows the refusal came before
        // any data was written.
        args.insert(args.end(), {"--data-dir", temp_ / "refused"});
        Outcome outcome = Farm(args, c.withDisplay);
        EXPECT_EQ(outcome.exitCode, 2) << outcome.output;
        EXPECT_TRUE(ContainsInOrder(outcome.output, c.message)) << outcome.output;
        EXPECT_FALSE(TempFolder::Exists(shot));
        EXPECT_FALSE(TempFolder::Exists(temp_ / "refused"));
    }
}

}  // namespace

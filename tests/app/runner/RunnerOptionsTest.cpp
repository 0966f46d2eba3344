/*
 * Checks how the runner turns a command line into a number of frames or a refusal. Parse judges
 * the options by themselves and returns an error text or nothing; FrameCount then derives the
 * length from the limits or the script's last frame. CheckScriptEnd and CheckFor cover what Parse
 * leaves open: a script reaching too far, and options that do not suit a run with or without a
 * window. The tables pin limits from both sides, so a change to a bound or a message shows here.
 */
#include <gtest/gtest.h>

#include <climits>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/RunnerOptions.h"
#include "platform/input/InputScript.h"

namespace {

using Args = std::vector<std::string>;

// Each refused command line names the option at fault.
TEST(RunnerOptionsTest, RefusesNonFiniteAndOutOfRangeTimesNamingTheOption) {
    struct Case {
        Args args;
        std::string message;  // part of the answer
    };
    // 1e400 is beyond a double, while 1e300 fits and fails only once divided by the frame time.
    // The pair with 1e-30 swaps the options and expects the same text, so the frame check must
    // wait until both are read. 4503599627370497 seconds at one second a frame is a single frame
    // too many, and a double still holds that number exactly. 99999999999 frames would be under
    // that limit, yet --frames has a narrower range.
    const std::vector<Case> cases = {
        {{"--seconds", "nan"}, "--seconds needs a finite number of seconds"},
        {{"--seconds", "inf"}, "--seconds needs a finite number of seconds"},
        {{"--seconds", "-inf"}, "--seconds needs a number of seconds"},
        {{"--seconds", "-1"}, "--seconds needs a number of seconds"},
        {{"--seconds", "1e400"}, "--seconds needs a number of seconds"},
        {{"--seconds", "1e300"}, "--seconds 1e+300 at --frame-time 0.0166667 is more than 4503599627370496 frames"},
        {{"--frame-time", "1e-30", "--seconds", "1"}, "--seconds 1 at --frame-time 1e-30 is more than"},
        {{"--seconds", "1", "--frame-time", "1e-30"}, "--seconds 1 at --frame-time 1e-30 is more than"},
        {{"--frame-time", "1", "--seconds", "4503599627370497"}, "is more than 4503599627370496 frames"},
        {{"--frame-time", "nan"}, "--frame-time needs seconds in (0, 1]"},
        {{"--frame-time", "inf"}, "--frame-time needs seconds in (0, 1]"},
        {{"--frame-time", "1e-50"}, "--frame-time needs seconds in (0, 1]"},  // 0 as a float
        {{"--frame-time", "0"}, "--frame-time needs seconds in (0, 1]"},
        {{"--frame-time", "1.5"}, "--frame-time needs seconds in (0, 1]"},
        {{"--frames", "-1"}, "--frames needs a whole number of frames"},
        {{"--frames", "99999999999"}, "--frames needs a whole number of frames"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const auto& a : c.args) line += a + " ";
        // The cases share the same assertion lines, so the trace is what tells which command line
        // failed.
        SCOPED_TRACE(line);
        RunnerOptions options;
        auto error = options.Parse(c.args);
        // Must stop the test here, since the next line dereferences the error.
        ASSERT_TRUE(error.has_value());
        EXPECT_NE(error->find(c.message), std::string::npos) << *error;
    }
}

TEST(RunnerOptionsTest, CountsFramesFromTheLimitGiven) {
    struct Case {
        Args args;
        long frames;
    };
    // Frames are seconds divided by frame time: 2 / 0.5 gives 4, and 1.5 seconds at the default
    // sixtieth gives 90. The last case lands exactly on the maximum and must still be accepted.
    const std::vector<Case> cases = {
        {{}, 60},
        {{"--frames", "10"}, 10},
        {{"--seconds", "2", "--frame-time", "0.5"}, 4},
        {{"--seconds", "0"}, 0},
        {{"--seconds", "1.5"}, 90},
        {{"--frame-time", "1e-30"}, 60},  // no time limit: one second's default frames
        {{"--frame-time", "1", "--seconds", "4503599627370496"}, RunnerOptions::kMaxFrames},
    };
    for (const Case& c : cases) {
        RunnerOptions options;
        ASSERT_FALSE(options.Parse(c.args).has_value());
        EXPECT_EQ(options.FrameCount(), c.frames);
    }
}

// A script's last command may lie at any frame a long holds; the run stops at the most the
// clock counts instead of overflowing.
TEST(RunnerOptionsTest, AScriptWithoutALimitRunsToItsLastCommandAtMostTheClocksFrames) {
    RunnerOptions options;
    ASSERT_FALSE(options.Parse({"--headless"}).has_value());
    // With no command, shown by -1, the run keeps the default 60 frames.
    EXPECT_EQ(options.FrameCount(-1), 60);
    // Frames count from 0, so reaching frame 90 takes 91 of them.
    EXPECT_EQ(options.FrameCount(90), 91);
    EXPECT_EQ(options.FrameCount(RunnerOptions::kMaxFrames - 1), RunnerOptions::kMaxFrames);
    // One more than this frame would pass the maximum, so the result stays at it.
    EXPECT_EQ(options.FrameCount(RunnerOptions::kMaxFrames), RunnerOptions::kMaxFrames);

    // Adding one to this frame would overflow a signed long, so the cap has to apply before the
    // sum is made.
    std::istringstream text("9223372036854775807 stick 1 0\n");
    const auto script = platform::InputScript::Parse(text);
    ASSERT_EQ(script.lastFrame(), LONG_MAX);
    EXPECT_EQ(options.FrameCount(script.lastFrame()), RunnerOptions::kMaxFrames);

    RunnerOptions limited;
    ASSERT_FALSE(limited.Parse({"--frames", "10"}).has_value());
    EXPECT_EQ(limited.FrameCount(script.lastFrame()), 10) << "a given limit wins over the script";
}

// A script whose last command lies past the clock's frames is refused, naming that command's
// line (the last of the commands at that frame).
TEST(RunnerOptionsTest, AScriptPastTheClocksFramesIsRefusedNamingItsLine) {
    std::istringstream text("0 stick 1 0\n9223372036854775807 stick 0 0\n# end\n9223372036854775807 key tap space\n3 stick 1 1\n");
    const auto script = platform::InputScript::Parse(text, "far.input");
    EXPECT_EQ(script.lastFrameLine(), 4);
    EXPECT_EQ(RunnerOptions::CheckScriptEnd("far.input", script.lastFrame(), script.lastFrameLine()),
              "far.input:4: frame 9223372036854775807 is past the 4503599627370496 frames a run may have, the "
              "most the clock counts");
    // As a zero-based index, kMaxFrames is already one frame too far, which is why the accepted
    // value below is one less.
    EXPECT_EQ(RunnerOptions::CheckScriptEnd("s", RunnerOptions::kMaxFrames, 1).has_value(), true);
    EXPECT_EQ(RunnerOptions::CheckScriptEnd("s", RunnerOptions::kMaxFrames - 1, 1), std::nullopt)
        << "the last frame a run may have";
    EXPECT_EQ(RunnerOptions::CheckScriptEnd("s", -1, 0), std::nullopt) << "an empty script";
}

// Where the run goes decides what it can do: a screenshot needs a window, and a window without
// a count of frames runs on real time, which no frame time can set.
TEST(RunnerOptionsTest, RefusesWhatTheRunCannotDoWhereItGoes) {
    struct Case {
        Args args;
        bool windowed;
        std::string message;  // empty when the run does what was asked
    };
    // A script counts as a limit, so --input makes --frame-time valid in a window just as
    // --seconds does. Headless runs accept it without any limit.
    const std::vector<Case> cases = {
        {{"--screenshot", "a.png"}, false, "--screenshot needs a window and no display is set"},
        {{"--screenshot", "a.png", "--input", "walk.input"}, false, "--screenshot needs a window"},
        {{"--screenshot", "a.png", "--input", "walk.input"}, true, ""},
        {{"--frame-time", "0.02"}, true, "--frame-time needs --frames or --seconds in a window"},
        {{"--frame-time", "0.02"}, false, ""},
        {{"--frame-time", "0.02", "--seconds", "3"}, true, ""},
        {{"--frame-time", "0.02", "--input", "walk.input"}, true, ""},
        {{}, true, ""},
    };
    for (const Case& c : cases) {
        std::string line = c.windowed ? "windowed: " : "headless: ";
        for (const auto& a : c.args) line += a + " ";
        SCOPED_TRACE(line);
        RunnerOptions options;
        // Parse must accept all of these, because only CheckFor knows whether there is a window.
        ASSERT_FALSE(options.Parse(c.args));
        auto error = options.CheckFor(c.windowed);
        if (c.message.empty()) {
            // The streamed text is evaluated only when the expectation fails, so an empty error is
            // not dereferenced.
            EXPECT_FALSE(error) << *error;
        } else {
            ASSERT_TRUE(error);
            EXPECT_NE(error->find(c.message), std::string::npos) << *error;
        }
    }
}

}  // namespace

/*
 * Feeds frames of known length to the frame rate display and checks the smoothed frame time, the
 * text made from it, and the label drawn with that text. The average starts at zero and moves a
 * fifth of the way to each new frame time.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/render/Labels.h"
#include "platform/render/Screen.h"
#include "tillora/world/effects/FrameRate.h"

namespace Tillora {
namespace {

TEST(FrameRate, ASteadySixtyFramesReadsSixteenPointSevenMilliseconds) {
    platform::World world;
    FrameRate& rate = world.CreateObject("Stats").AddComponent<FrameRate>();
    // Starting from zero, 120 steps leave a share of 0.8^120 of the gap, far below what a float
    // can show here.
    for (int i = 0; i < 120; ++i) world.Step(1.0f / 60);
    EXPECT_NEAR(rate.average_delta, 1.0f / 60, 1e-5f);
    const platform::Label* label = platform::Labels::Find(" fps)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "16.7 ms (60 fps)");
    // Whole-number division: the row height drops any remainder, and the font size uses the same
    // value.
    const int row = platform::Screen::height() / 50;
    EXPECT_EQ(label->style.fontSize, row);
    EXPECT_EQ(label->style.alignment, platform::LabelAlignment::UpperLeft);
    EXPECT_EQ(label->style.color, platform::Color(0, 0, 0.4f, 1));
    EXPECT_FLOAT_EQ(label->rect.width, static_cast<float>(platform::Screen::width()));
    EXPECT_FLOAT_EQ(label->rect.height, static_cast<float>(row));
}

TEST(FrameRate, SmoothsTowardTheFrameTimeByAFifthEachFrame) {
    platform::World world;
    FrameRate& rate = world.CreateObject("Stats").AddComponent<FrameRate>();
    world.Step(0.1f);
    // 0 + 0.2 * (0.1 - 0) = 0.02, and the next frame gives 0.02 + 0.2 * (0.1 - 0.02) = 0.036.
    EXPECT_NEAR(rate.average_delta, 0.02f, 1e-6f);
    world.Step(0.1f);
    EXPECT_NEAR(rate.average_delta, 0.036f, 1e-6f);
}

TEST(FrameRate, BeforeAnyMeasuredFrameTheRateReadsZeroNotInfinity) {
    platform::World world;
    const FrameRate& rate = world.CreateObject("Stats").AddComponent<FrameRate>();
    // The average is still zero here, so a plain division for the rate would give infinity.
    EXPECT_EQ(rate.Text(), "0.0 ms (0 fps)");
    world.Step(0);   // a frame that took no time
    const platform::Label* label = platform::Labels::Find(" fps)");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text, "0.0 ms (0 fps)");
}

}  // namespace
}  // namespace Tillora

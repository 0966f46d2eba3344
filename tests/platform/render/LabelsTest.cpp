/*
 * Checks how labels drawn in OnGUI are collected while a world steps. Each step runs Update before
 * OnGUI and replaces the list of the step before, and the static Labels calls answer for the
 * current world.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/log/LogCapture.h"
#include "platform/render/GuiBehaviour.h"
#include "platform/render/Labels.h"

using namespace platform;

namespace {

struct FrameCounter : GuiBehaviour {
    int frame = 0;
    void Update() override { ++frame; }
    void OnGUI() override { Labels::Label({0, 0, 100, 14}, "frame " + std::to_string(frame)); }
};

struct Throws : GuiBehaviour {
    // The step must catch this, log its message and go on to the other behaviours.
    void OnGUI() override { throw std::runtime_error("bad label"); }
};

TEST(LabelsTest, OnGuiLabelsHoldTheLastFrameOnly) {
    World world;
    auto& counter = world.CreateObject("Fps").AddComponent<FrameCounter>();
    world.Step(0.1f);
    ASSERT_EQ(Labels::entries().size(), 1u);
    EXPECT_EQ(Labels::entries()[0].text, "frame 1");
    EXPECT_EQ(Labels::entries()[0].rect, Rect(0, 0, 100, 14));
    world.Step(0.1f);
    ASSERT_EQ(Labels::entries().size(), 1u);
    EXPECT_NE(Labels::Find("frame 2"), nullptr);

    // With nobody drawing, the next step must still empty the list, or the old label would stay.
    counter.SetEnabled(false);
    world.Step(0.1f);
    EXPECT_TRUE(Labels::entries().empty());
}

TEST(LabelsTest, AThrowingOnGuiIsLoggedAndOthersStillDraw) {
    LogCapture log;
    World world;
    world.CreateObject("Bad").AddComponent<Throws>();
    world.CreateObject("Fps").AddComponent<FrameCounter>();
    world.Step(0.1f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "bad label"));
    EXPECT_NE(Labels::Find("frame 1"), nullptr);
}

TEST(LabelsTest, EachWorldHasItsOwnList) {
    World world;
    world.CreateObject("Fps").AddComponent<FrameCounter>();
    world.Step(0.1f);
    {
        World other;
        EXPECT_TRUE(Labels::entries().empty());
    }
    // The first world's label was kept while the inner world was current.
    EXPECT_EQ(Labels::entries().size(), 1u);
}

}  // namespace

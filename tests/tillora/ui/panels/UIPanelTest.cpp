/*
 * Pins down when the parts of a panel's state change, because they do not change together. Show
 * and Hide set the visible flag in the call, the alpha follows over the next frames unless the
 * change is instant, and the object is switched off by a frame that comes after the alpha has
 * reached zero. The hub's blocking queries are then checked against the visible flag, in a table
 * of panels. The closing tests destroy panels that are reached through static lookups and check
 * that no pointer to them stays behind.
 */
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "tests/tillora/ui/fixtures/UiScene.h"

namespace Tillora {
namespace {

using fixtures::UiScene;

TEST(UIPanelTest, StartsHiddenAndOffAfterItsFirstFrame) {
    UiScene ui;
    UIPanel& panel = ui.Get<UIPanel>("Canvas/Panel");
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 0);
    // Stricter than the checks above: a panel with alpha 0 whose object is still on does not count
    // as fully hidden.
    EXPECT_TRUE(panel.IsFullyHidden());
}

TEST(UIPanelTest, InstantShowAndHideSetTheAlphaInTheCallAndSwitchOffOnlyInTheNextFrame) {
    UiScene ui;
    UIPanel& panel = ui.Get<UIPanel>("Canvas/Panel");
    int shown = 0, hidden = 0;
    panel.onShow.Add([&] { ++shown; });
    panel.onHide.Add([&] { ++hidden; });

    panel.Show(true);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(panel.IsFullyVisible());
    EXPECT_TRUE(panel.gameObject().activeSelf());

    panel.Hide(true);
    EXPECT_EQ(hidden, 1);
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 0);
    EXPECT_TRUE(panel.gameObject().activeSelf()) << "switched off by the next per-frame step";
    EXPECT_FALSE(panel.IsFullyHidden());
    ui.Run(1.0f / 60);
    EXPECT_TRUE(panel.IsFullyHidden());
}

TEST(UIPanelTest, FadesAtDisplaySpeedAndReversesFromTheCurrentAlpha) {
    UiScene ui;
    UIPanel& panel = ui.Get<UIPanel>("Canvas/Panel");
    panel.Show(false);
    EXPECT_TRUE(panel.IsVisible()) << "open from the call, whatever the fade";
    // Five frames of 0.025 seconds bring the alpha to 0.5, a rate of 4 per second or a quarter of
    // a second for a whole fade.
    ui.Run(0.125f, 0.025f);
    EXPECT_NEAR(panel.GetAlpha(), 0.5f, 0.01f);
    EXPECT_FALSE(panel.IsFullyVisible());

    panel.Hide(false);
    EXPECT_FALSE(panel.IsVisible());
    // At the same rate 0.0625 seconds take off 0.25, so the alpha falls from 0.5 to 0.25; a fade
    // restarted from 1 would stand at 0.75.
    ui.Run(0.0625f, 0.03125f);
    EXPECT_NEAR(panel.GetAlpha(), 0.25f, 0.01f);
    EXPECT_TRUE(panel.gameObject().activeSelf());
    // The remaining 0.25 needs another 0.0625 seconds, which leaves time for the frame that
    // switches the object off.
    ui.Run(0.1f);
    EXPECT_TRUE(panel.IsFullyHidden());
}

TEST(UIPanelTest, SlowDisplaySpeedShowsAndHidesAtOnce) {
    UiScene ui;
    UIPanel& panel = ui.Get<UIPanel>("Canvas/Panel");
    // Taken as a rate this would stretch a fade over 200 seconds; the panel jumps to the end value
    // instead, even though no instant change is asked for.
    panel.display_speed = 0.005f;
    panel.Show(false);
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 1);
    panel.Hide(false);
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 0);
}

TEST(UIPanelTest, SetVisibleRaisesNothingWhenUnchangedAndToggleFadesOut) {
    UiScene ui;
    UIPanel& panel = ui.Get<UIPanel>("Canvas/Panel");
    int shown = 0;
    panel.onShow.Add([&] { ++shown; });
    panel.SetVisible(true);
    panel.SetVisible(true);
    EXPECT_EQ(shown, 1);
    // Twice the length of a fade, so the alpha is at 1 before Toggle turns the panel round.
    ui.Run(0.5f);

    panel.Toggle(false);
    EXPECT_FALSE(panel.IsVisible());
    EXPECT_FLOAT_EQ(panel.GetAlpha(), 1) << "fades from where it was";
    // Toggle has already lowered the visible flag, so this opens the panel again while its alpha
    // is still 1, and onShow is raised a second time.
    panel.Show(false);
    EXPECT_EQ(shown, 2) << "Show on a visible panel runs again";
}

TEST(UIPanelTest, APanelWithoutCanvasGroupWarnsAndStillOpensAndCloses) {
    // The capture has to exist before the component is added, since the warning is logged during
    // AddComponent.
    platform::LogCapture log;
    platform::World world;
    platform::SceneObject& object = world.CreateObject("Bare");
    UIPanel& panel = object.AddComponent<UIPanel>();
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "UIPanel without a canvas group cannot fade: Bare"));
    // With no group to fade, the panel is fully visible in the call, though no instant show was
    // asked for; switching off still takes a step.
    panel.Show(false);
    EXPECT_TRUE(panel.IsFullyVisible());
    panel.Hide(false);
    world.Step(0.02f);
    EXPECT_TRUE(panel.IsFullyHidden());
}

// Which queries of the hub each open panel answers.
struct BlockingCase {
    const char* name;
    const char* panel;   // path of the panel shown, "" for none
    bool blocking;
    bool full;
    friend void PrintTo(const BlockingCase& c, std::ostream* os) { *os << c.name; }
};

class TheUIBlocking : public ::testing::TestWithParam<BlockingCase> {};

// No frame runs between Show and the queries, so the hub must answer from the flag and not from
// the alpha. IsMenuOpened is held to the same value as IsFullPanelOpened throughout the table.
TEST_P(TheUIBlocking, AnswersFromTheVisibleFlagOfItsPanels) {
    const BlockingCase& c = GetParam();
    UiScene ui;
    if (c.panel[0] != '\0') ui.Get<UIPanel>(c.panel).Show(false);
    EXPECT_EQ(ui.Hub().IsBlockingPanelOpened(), c.blocking);
    EXPECT_EQ(ui.Hub().IsFullPanelOpened(), c.full);
    EXPECT_EQ(ui.Hub().IsMenuOpened(), c.full);
    EXPECT_EQ(Interface(), &ui.Hub()) << "the hub answers the core's interface seam";

    if (c.panel[0] != '\0') {
        ui.Run(0.1f);
        ui.Get<UIPanel>(c.panel).Hide(false);
        EXPECT_FALSE(ui.Hub().IsBlockingPanelOpened()) << "already while it fades out";
        EXPECT_FALSE(ui.Hub().IsFullPanelOpened());
    }
}

// The generator turns the case names into test names, so they must be unique and made of letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(All, TheUIBlocking,
                         ::testing::Values(BlockingCase{"Nothing", "", false, false},
                                           BlockingCase{"Reading", "Canvas/Read", true, false},
                                           BlockingCase{"Pause", "Canvas/Pause", true, true},
                                           BlockingCase{"GameOver", "Canvas/GameOver", true, true},
                                           BlockingCase{"BlackFade", "Canvas/Black", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Both panels have number 0 and the later one takes over the lookup. When the older one is
// destroyed it must not clear an entry that now belongs to the newer.
TEST(ReadPanelTest, TheNewestPanelOfANumberStaysReachableWhenAnOlderOneGoes) {
    UiScene ui;
    ReadPanel& older = ui.Get<ReadPanel>("Canvas/Read");
    platform::SceneObject& second = ui.world.CreateObject("Read2");
    second.AddComponent<platform::CanvasGroup>();
    ReadPanel& newer = second.AddComponent<ReadPanel>();
    EXPECT_EQ(ReadPanel::Get(0), &newer);

    ui.world.Destroy(older.gameObject());
    ui.Run(1.0f / 60);
    EXPECT_EQ(ReadPanel::Get(0), &newer);
    newer.ShowPanel("Note", "Water the carrots.");
    EXPECT_TRUE(ReadPanel::IsAnyVisible());

    ui.world.Destroy(second);
    ui.Run(1.0f / 60);
    EXPECT_EQ(ReadPanel::Get(0), nullptr);
}

TEST(BlackPanelTest, HidingEmptiesItsTextAndDestructionLeavesNoFade) {
    UiScene ui;
    BlackPanel& black = ui.Get<BlackPanel>("Canvas/Black");
    EXPECT_EQ(BlackPanel::Get(), &black);
    EXPECT_EQ(Fade(), &black);
    platform::Text& line = black.gameObject().AddComponent<platform::Text>();
    black.text = &line;
    black.ShowText("Day 2", true);
    EXPECT_EQ(line.text, "Day 2");
    EXPECT_TRUE(black.IsShown());
    black.Hide(true);
    EXPECT_EQ(line.text, "");

    // The panel is reachable both by its own getter and as the core's fade, and both must be empty
    // once it is gone.
    ui.world.Destroy(black.gameObject());
    ui.Run(1.0f / 60);
    EXPECT_EQ(BlackPanel::Get(), nullptr);
    EXPECT_EQ(Fade(), nullptr);
}

}  // namespace
}  // namespace Tillora

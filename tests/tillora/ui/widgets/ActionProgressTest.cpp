/*
 * Drives a progress bar in a small world by fixed frame steps and checks how full it is and when
 * its object disappears. A timed bar fills from its duration and removes itself; a manual one
 * keeps the value written to it until it is told to go. The last test reaches the bar only through
 * the display seam, so the factory has to be registered before a display is created and is cleared
 * again at the end.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "tillora/core/data/AssetData.h"
#include "tillora/core/data/TheData.h"
#include "tillora/core/seams/ActionProgressDisplay.h"
#include "tillora/ui/widgets/ActionProgress.h"

namespace Tillora {
namespace {

using platform::Ref;
using platform::SceneObject;

// A progress bar under an acting object, as the player and the stations make one.
struct ProgressWorld {
    platform::World world;
    SceneObject& owner = world.CreateObject("Furnace");
    SceneObject& bar = world.CreateObject("Progress", &owner);
    ActionProgress& progress = bar.AddComponent<ActionProgress>();
    platform::Image& fill = world.CreateObject("Fill", &bar).AddComponent<platform::Image>();
    ProgressWorld() { progress.fill = &fill; }
};

TEST(ActionProgress, FillsOverItsDurationThenRemovesItself) {
    ProgressWorld w;
    w.progress.duration = 2;
    // A handle that turns false once the object is destroyed; the plain reference w.bar could not
    // be asked after that.
    Ref<SceneObject> bar = &w.bar;
    w.world.StepFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(w.fill.fillAmount, 0.5f) << "half full after 1 of 2 seconds";
    w.world.StepFrames(4, 0.25f);
    EXPECT_TRUE(bar) << "exactly full is not yet past the end";
    // A quarter second is exact in binary, so the eight steps before this one add up to exactly 2
    // and the ratio to exactly 1; the ninth gives 2.25 / 2.
    w.world.Step(0.25f);
    EXPECT_FALSE(bar) << "gone just after 2 seconds";
    EXPECT_NE(w.world.Find("Furnace"), nullptr) << "the owner stays";
}

TEST(ActionProgress, ManualShowsWhatItsCreatorWritesAndStays) {
    ProgressWorld w;
    w.progress.manual = true;
    Ref<SceneObject> bar = &w.bar;
    // The last value is lower than the one before it, so a fill that could only grow would fail.
    for (float value : {0.3f, 0.75f, 0.1f}) {
        w.progress.manual_value = value;
        w.world.StepFrames(50, 0.1f);
        EXPECT_FLOAT_EQ(w.fill.fillAmount, value);
    }
    EXPECT_TRUE(bar) << "only its creator removes a manual bar";
}

// 0 / 0 never exceeds 1: such a bar would stay for ever.
TEST(ActionProgress, WithoutAPositiveDurationGoesAtOnceEvenOnAZeroFrameTime) {
    for (float duration : {0.f, -1.f}) {
        ProgressWorld w;
        w.progress.duration = duration;
        Ref<SceneObject> bar = &w.bar;
        w.world.Step(0);
        EXPECT_FALSE(bar) << duration;
    }
}

TEST(ActionProgress, AnOwnerDestroyedMidwayTakesTheBarWithItAndCrashesNothing) {
    ProgressWorld w;
    w.progress.duration = 2;
    Ref<ActionProgress> progress = &w.progress;
    w.world.Step(0.5f);
    w.world.Destroy(w.owner);
    // Runs on to 5.5 seconds, well past the bar's own end, so a bar left behind would have been
    // updated and shown up here.
    w.world.StepFrames(10, 0.5f);
    EXPECT_FALSE(progress);
}

// The player makes its display through the seam, from the asset list's template, and holds only
// a handle to the display's object.
TEST(ActionProgress, TheFactoryMakesTheTemplateUnderTheActorAndTheSeamFollowsItsLife) {
    platform::World world;
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "ActionProgress";
    tpl->root.With<ActionProgress>();
    auto assets = std::make_shared<AssetData>();
    assets->action_progress = tpl;
    SceneObject& data = world.CreateObject("Data");
    // Inactive until the list is set, so that TheData has its assets by the time it becomes
    // active.
    data.SetActive(false);
    data.AddComponent<TheData>().assets = assets;
    data.SetActive(true);
    SceneObject& player = world.CreateObject("Player");

    ActionProgress::RegisterFactory();
    ActionProgressDisplay* display = CreateActionProgress(player);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->DisplayObject().transform().parent(), &player.transform());
    Ref<SceneObject> holder = &display->DisplayObject();
    display->SetDuration(1);
    world.StepFrames(2, 0.25f);
    EXPECT_EQ(FindActionProgress(holder), display);
    world.StepFrames(4, 0.25f);
    EXPECT_EQ(FindActionProgress(holder), nullptr) << "filled and gone; the holder asks safely";

    ActionProgressDisplay* manual = CreateActionProgress(player);
    manual->SetProgress(0.4f);
    Ref<SceneObject> manual_holder = &manual->DisplayObject();
    // Five seconds without a duration: writing a progress is enough to keep the display from
    // timing out.
    world.StepFrames(20, 0.25f);
    ASSERT_EQ(FindActionProgress(manual_holder), manual);
    manual->Remove();
    world.Step(0.02f);
    EXPECT_FALSE(manual_holder);
    // The factory belongs to no world, so it would otherwise carry over into later tests of the
    // same process.
    SetActionProgressFactory(nullptr);
}

}  // namespace
}  // namespace Tillora

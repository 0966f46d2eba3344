/*
 * Runs whole worlds through the windowed runner with a hidden window and a fixed number of frames,
 * then judges the run by its exit code, the world's clock, the log, the screenshot on disk and the
 * state of SDL's audio. A separate test starts two virtual X displays side by side.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/backend/VirtualDisplay.h"
#include "platform/backend/WindowedRunner.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/Files.h"
#include "tests/support/FixtureScenes.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/PngDecode.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace platform::testing;

namespace {

class WindowedRunnerTest : public DrawingTest {};

TEST_F(WindowedRunnerTest, ScriptedRunStepsItsFramesAndWritesTheLastAsPng) {
    RedCubeScene scene;
    TempFolder temp("farm-run");
    const std::string path = temp / "last.png";
    WindowedRunOptions options;
    options.width = 400;
    options.height = 300;
    options.frames = 5;
    options.hidden = true;
    options.screenshotPath = path;
    ASSERT_EQ(RunWindowed(scene.world, options), 0);
    EXPECT_EQ(scene.world.clock().frameCount, 5);

    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes.Ok());
    std::string error;
    auto image = DecodePng(bytes.Value(), &error);
    ASSERT_TRUE(image) << error;
    EXPECT_EQ(image->width, 400);
    EXPECT_EQ(image->height, 300);
    // The camera says where the cube's centre falls on the screen, so the sampled pixel follows
    // the scene instead of a fixed coordinate. The colour bounds are loose to allow for shading.
    Vector3 screen = scene.camera->WorldToScreenPoint(scene.cubeCentre);
    Rgba8 c = image->AtScreenPoint(static_cast<int>(screen.x), static_cast<int>(screen.y));
    EXPECT_GT(c.r, 120);
    EXPECT_LT(c.g, 60);
}

TEST_F(WindowedRunnerTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    RedCubeScene scene;
    WindowedRunOptions options;
    options.width = 64;
    options.height = 64;
    options.frames = 1;
    options.hidden = true;
    // The parent folder does not exist, so writing the file fails although the frame itself was
    // drawn.
    options.screenshotPath = "/nonexistent-folder-of-farm/shot.png";
    // Created before the run so that it catches the error logged during it.
    LogCapture log;
    EXPECT_EQ(RunWindowed(scene.world, options), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "screenshot"));
}

// A scene without sound never touches the sound system; the device opens once a source has a
// clip with samples.
TEST_F(WindowedRunnerTest, SoundDeviceOpensOnlyOnceTheWorldHasSound) {
    RedCubeScene scene;
    WindowedRunOptions options;
    options.width = 64;
    options.height = 64;
    options.frames = 6;
    options.hidden = true;
    std::vector<bool> open;
    // The state is noted before the sound is added, so frame 2 still records false. The device
    // opens during that frame's work, and frames 3 to 5 record true.
    options.beforeStep = [&](long frame) {
        open.push_back(SDL_WasInit(SDL_INIT_AUDIO) != 0);
        if (frame != 2) return;
        AudioSource& bell = scene.world.CreateObject("Bell").AddComponent<AudioSource>();
        // All samples are zero, so nothing is heard, but the clip does have samples: 4800 at 48000
        // Hz, or 0.1 s.
        bell.clip = AudioClip::Create("bell", std::vector<float>(4800, 0.0f), 1, 48000);
    };
    // SDL's audio state is shared by the whole process; were it already open here, the recorded
    // values would prove nothing.
    ASSERT_FALSE(SDL_WasInit(SDL_INIT_AUDIO));
    ASSERT_EQ(RunWindowed(scene.world, options), 0);
    EXPECT_EQ(open, (std::vector<bool>{false, false, false, true, true, true}));
}

TEST(VirtualDisplayTest, EachServerPicksItsOwnDisplay) {
    if (!VirtualDisplay::Available()) GTEST_SKIP() << "Xvfb is not installed";
    std::string error;
    auto first = VirtualDisplay::Start(64, 64, &error);
    ASSERT_TRUE(first) << error;
    // The first server is still running at this point, so the second cannot take the same display
    // name.
    auto second = VirtualDisplay::Start(64, 64, &error);
    ASSERT_TRUE(second) << error;
    EXPECT_NE(first->name(), second->name());
    EXPECT_EQ(first->name().front(), ':');
}

}  // namespace

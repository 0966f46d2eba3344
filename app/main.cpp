#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/runner/ContentRegistration.h"
#include "app/runner/RunnerOptions.h"
#include "app/runner/ScriptedInput.h"
#include "platform/backend/WindowedRunner.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/render/Screen.h"
#include "platform/storage/PersistentData.h"

namespace {

std::string KnownScenes(const platform::ContentCatalogue& catalogue) {
    std::string list;
    for (const auto& name : catalogue.SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

int Run(int argc, char** argv) {
    RunnerOptions options;
    if (auto error = options.Parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fprintf(stderr, "farm: %s\n%s", error->c_str(), RunnerOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(RunnerOptions::Usage(), stdout);
        return 0;
    }
    if (!options.dataDir.empty()) platform::PersistentData::SetPath(options.dataDir);

    RegisterContent();
    platform::ContentCatalogue catalogue(options.assetsDir.empty() ? FARM_ASSETS_DIR : options.assetsDir);
    platform::World world;
    catalogue.Attach(world);

    // Without a limit a headless run would never end; one second is the default.
    long frames = options.FrameCount();

    // Windowed when a display is there and not refused; a window without a frame limit runs until closed.
    const bool windowed = !options.headless && platform::DisplayAvailable();
    if (!options.screenshot.empty() && !windowed) {
        std::fprintf(stderr, "farm: --screenshot needs a display (none is set; run under Xvfb)\n");
        return 1;
    }
    platform::Screen::SetResolution(options.windowWidth, options.windowHeight);
    platform::WindowedRunOptions window;
    window.width = options.windowWidth;
    window.height = options.windowHeight;
    window.frameTime = options.frameTime;
    window.screenshotPath = options.screenshot;
    if (options.frames || options.seconds || !options.screenshot.empty()) window.frames = frames;

    if (!options.scene.empty()) {
        if (!catalogue.SceneExists(options.scene)) {
            std::fprintf(stderr, "farm: no scene named '%s' in %s/scenes (scenes: %s)\n", options.scene.c_str(),
                         catalogue.root().c_str(), KnownScenes(catalogue).c_str());
            return 1;
        }
        world.LoadSceneNow(options.scene);
    }
    // A scripted session is replayed headless, frame by frame.
    std::optional<ScriptedInput> input;
    if (!options.inputScript.empty()) {
        input.emplace(platform::InputScript::Load(options.inputScript));
        frames = options.FrameCount(input->lastFrame());
    }
    if (windowed && !input) return platform::RunWindowed(world, window);
    for (long i = 0; i < frames; ++i) {
        if (input) input->BeforeFrame(world);
        world.Step(options.frameTime);
    }

    platform::Log::Info("farm " + platform::Application::version() + ": ran " + std::to_string(frames) +
                        " frames of scene '" + world.activeSceneName() + "' in " + platform::PersistentData::Path());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // Whatever stops a run ends it with a message and exit code 1, never with an abort.
    try {
        return Run(argc, argv);
    } catch (const platform::ContentError& e) {
        // A broken scene stops the run: nothing of it was built.
        std::fprintf(stderr, "farm: content failed to load: %s\n", e.what());
    } catch (const std::exception& e) {  // such as an unreadable input script
        std::fprintf(stderr, "farm: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "farm: stopped by an unknown failure\n");
    }
    return 1;
}

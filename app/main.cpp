/*
 * Runs one scene, in a window or headless, and reports the outcome as an exit code. Run parses the
 * options, settles the mode, loads the input script, registers the content, loads the scene and
 * then steps the world. The order matters: options and script are judged before any world exists,
 * and the content classes are known before the scene names them. Code 2 means a refused request, 1
 * an unknown named scene or an exception caught in main, and 0 success or help.
 */
#include <chrono>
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

// Joins the names with a comma, so two scenes give "A, B". An empty catalogue gives "none", which
// keeps the messages readable.
std::string KnownScenes(const platform::ContentCatalogue& catalogue) {
    std::string list;
    for (const auto& name : catalogue.SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

void Summary(long frames, const platform::World& world, double meanFrameSeconds) {
    char mean[32];
    // Takes seconds and prints milliseconds to three significant digits: 0.0166667 becomes "16.7".
    std::snprintf(mean, sizeof mean, "%.3g", meanFrameSeconds * 1000.0);
    platform::Log::Info("farm " + platform::Application::version() + ": ran " + std::to_string(frames) +
                        " frames of scene '" + world.activeSceneName() + "' in " + platform::PersistentData::Path() +
                        ", mean frame time " + mean + " ms");
}

int Refuse(const std::string& message) {
    std::fprintf(stderr, "farm: %s\n", message.c_str());
    return 2;
}

int Run(int argc, char** argv) {
    RunnerOptions options;
    // argv + 1 skips the program's name. A returned value is the error text; none means the
    // options were read.
    if (auto error = options.Parse(std::vector<std::string>(argv + 1, argv + argc))) {
        std::fprintf(stderr, "farm: %s\n%s", error->c_str(), RunnerOptions::Usage());
        return 2;
    }
    if (options.help) {
        std::fputs(RunnerOptions::Usage(), stdout);
        return 0;
    }
    // Windowed when a display is there and not refused.
    const bool windowed = !options.headless && platform::DisplayAvailable();
    // Needs the mode, so it can only run once the display has been looked for.
    if (auto error = options.CheckFor(windowed)) return Refuse(*error);
    // Read before anything else is touched: a script the run cannot do refuses it as an option would.
    std::optional<ScriptedInput> input;
    if (!options.inputScript.empty()) {
        input.emplace(platform::InputScript::Load(options.inputScript));
        const platform::InputScript& script = input->script();
        if (auto error = RunnerOptions::CheckScriptEnd(options.inputScript, script.lastFrame(), script.lastFrameLine())) {
            return Refuse(*error);
        }
    }
    // Set before content is registered and the scene loads, so that anything asking for the path
    // from then on gets the chosen directory.
    if (!options.dataDir.empty()) platform::PersistentData::SetPath(options.dataDir);

    RegisterContent();
    platform::ContentCatalogue catalogue(options.assetsDir.empty() ? FARM_ASSETS_DIR : options.assetsDir);
    const std::string scene = options.scene.empty() ? RunnerOptions::kDefaultScene : options.scene;
    if (!catalogue.SceneExists(scene)) {
        // A missing default scene is answered with advice to pass --scene and code 2; a scene the
        // user named but that is not there gives code 1.
        if (options.scene.empty()) {
            return Refuse("no --scene given and " + catalogue.root().string() + "/scenes has no " + scene +
                          " scene; pass --scene NAME (scenes: " + KnownScenes(catalogue) + ")");
        }
        std::fprintf(stderr, "farm: no scene named '%s' in %s/scenes (scenes: %s)\n", scene.c_str(),
                     catalogue.root().c_str(), KnownScenes(catalogue).c_str());
        return 1;
    }
    // Declared after the catalogue it is attached to, so it is destroyed first.
    platform::World world;
    catalogue.Attach(world);
    platform::Screen::SetResolution(options.windowWidth, options.windowHeight);
    world.LoadSceneNow(scene);

    // Without a limit a run goes one second, or to the script's last command.
    const long frames = options.FrameCount(input ? input->lastFrame() : -1);

    if (windowed) {
        platform::WindowedRunOptions window;
        window.width = options.windowWidth;
        window.height = options.windowHeight;
        window.frameTime = options.frameTime;
        window.screenshotPath = options.screenshot;
        // Without a count the window's own default stays, so the computed limit does not apply to
        // it.
        if (options.Counted()) window.frames = frames;
        if (input) window.beforeStep = [&](long) { input->BeforeFrame(world); };
        platform::WindowedRunStats stats;
        const int code = platform::RunWindowed(world, window, &stats);
        if (code == 0) Summary(stats.frames, world, stats.meanFrameSeconds);
        return code;
    }
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < frames; ++i) {
        if (input) input->BeforeFrame(world);
        world.Step(options.frameTime);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The guard avoids dividing by zero when no frame ran. 60 frames in 0.9 seconds give 0.015,
    // shown as 15 ms.
    Summary(frames, world, frames > 0 ? seconds / static_cast<double>(frames) : 0);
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
    // Reached only from the handlers, as the try block returns.
    return 1;
}

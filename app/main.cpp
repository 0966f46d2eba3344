#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "ContentRegistration.h"
#include "RunnerOptions.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/PersistentData.h"

namespace {

std::string KnownScenes(const platform::ContentCatalogue& catalogue) {
    std::string list;
    for (const auto& name : catalogue.SceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

}  // namespace

int main(int argc, char** argv) {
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
    long frames = 60;
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = std::lround(*options.seconds / options.frameTime);

    try {
        if (!options.scene.empty()) {
            if (!catalogue.SceneExists(options.scene)) {
                std::fprintf(stderr, "farm: no scene named '%s' in %s/scenes (scenes: %s)\n", options.scene.c_str(),
                             catalogue.root().c_str(), KnownScenes(catalogue).c_str());
                return 1;
            }
            world.LoadSceneNow(options.scene);
        }
        for (long i = 0; i < frames; ++i) world.Step(options.frameTime);
    } catch (const platform::ContentError& e) {
        // A broken scene stops the run: nothing of it was built.
        std::fprintf(stderr, "farm: content failed to load: %s\n", e.what());
        return 1;
    }

    platform::Log::Info("farm " + platform::Application::version() + ": ran " + std::to_string(frames) +
                        " frames of scene '" + world.activeSceneName() + "' in " + platform::PersistentData::Path());
    return 0;
}

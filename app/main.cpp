#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "RunnerOptions.h"
#include "platform/core/Application.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/storage/PersistentData.h"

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

    platform::World world;
    if (!options.scene.empty() && !world.LoadSceneNow(options.scene)) return 1;

    // Without a limit a headless run would never end; one second is the default.
    long frames = 60;
    if (options.frames) frames = *options.frames;
    if (options.seconds) frames = std::lround(*options.seconds / options.frameTime);
    for (long i = 0; i < frames; ++i) world.Step(options.frameTime);

    platform::Log::Info("farm " + platform::Application::version() + ": ran " + std::to_string(frames) +
                        " frames in " + platform::PersistentData::Path());
    return 0;
}

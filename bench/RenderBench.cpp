#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWindow.h"
#include "platform/backend/GlApi.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/RenderTarget.h"
#include "tests/support/FixtureScenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// One windowed frame of the farm yard at 1280 x 720 on a server of its own (Xvfb with Mesa's
// software renderer): the world's step, the draw, the copy to the window and the swap.
// Reports the median frame time of the run besides the mean.
void BM_FarmFrame1280x720(benchmark::State& state) {
    BenchWindow window(state, 1280, 720);
    if (!window) return;
    {
        platform::GlRenderer renderer;
        platform::RenderTarget target(1280, 720);
        platform::testing::FarmScene scene;
        auto frame = [&] {
            scene.world.Step(1.0f / 60);
            renderer.Render(scene.world, target);
            target.BlitToScreen(1280, 720);
            window->Present();
            platform::gl.Finish();
        };
        for (int i = 0; i < 30; ++i) frame();  // uploads, glyphs and a steady plume of smoke

        std::vector<double> times;
        for (auto _ : state) {
            auto start = Clock::now();
            frame();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
        state.counters["draw_calls"] = renderer.drawCalls();
        state.SetLabel(window->driverDescription());
    }
}
BENCHMARK(BM_FarmFrame1280x720)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The same yard stepped without drawing, to tell the renderer's share.
void BM_FarmStepOnly(benchmark::State& state) {
    platform::testing::FarmScene scene;
    for (auto _ : state) scene.world.Step(1.0f / 60);
}
BENCHMARK(BM_FarmStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

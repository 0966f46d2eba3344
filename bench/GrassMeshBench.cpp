#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/BenchWindow.h"
#include "platform/backend/GlApi.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/RenderTarget.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/FixtureScenes.h"
#include "tillora/world/effects/GrassCircle.h"
#include "tillora/world/effects/GrassMesh.h"

namespace {

using Clock = std::chrono::steady_clock;

// The sizes set no upper bound; the biggest field a scene could sensibly hold is a whole map
// of 1000 x 1000 at one unit: about a million vertices and six million indices, fifteen times
// what 16-bit indices could name.
constexpr float kFieldSide = 1000;
constexpr float kDiscRadius = 500;
constexpr int kDiscSpokes = 2000;

// Builds the grass's mesh over and over; reports the last mesh's size.
template <class Grass> void MeasureBuild(benchmark::State& state, const Grass& grass) {
    size_t vertices = 0, indices = 0;
    for (auto _ : state) {
        auto mesh = grass.CreateMesh();
        vertices = mesh->vertexCount();
        indices = mesh->triangles.size();
        benchmark::DoNotOptimize(mesh);
    }
    state.counters["vertices"] = static_cast<double>(vertices);
    state.counters["indices"] = static_cast<double>(indices);
}

void BM_GrassFieldBuild(benchmark::State& state) {
    Tillora::GrassMesh grass;
    grass.width = kFieldSide;
    grass.height = kFieldSide;
    MeasureBuild(state, grass);
}
BENCHMARK(BM_GrassFieldBuild)->Unit(benchmark::kMillisecond);

void BM_GrassDiscBuild(benchmark::State& state) {
    Tillora::GrassCircle grass;
    grass.radius = kDiscRadius;
    grass.spacing = 1;
    grass.precision = kDiscSpokes;
    MeasureBuild(state, grass);
}
BENCHMARK(BM_GrassDiscBuild)->Unit(benchmark::kMillisecond);

// The big field drawn at 1280 x 720 into an off-screen target on a server of its own (Xvfb with
// Mesa's software renderer), seen from above one corner. The first frame, with the upload, is
// reported apart from the steady frames.
void BM_GrassFieldDraw1280x720(benchmark::State& state) {
    BenchWindow window(state, 1280, 720, true);
    if (!window) return;
    {
        platform::GlRenderer renderer;
        platform::RenderTarget target(1280, 720);
        platform::World world;
        platform::testing::AddCamera(world, {-kFieldSide / 2, 40, -kFieldSide / 2}, {0, 0, 0});
        platform::testing::AddSun(world, {50, -30, 0});
        platform::SceneObject& field = world.CreateObject("Grass");
        field.AddComponent<platform::MeshFilter>();
        field.AddComponent<platform::MeshRenderer>().SetSharedMaterial(platform::testing::StandardMaterial(platform::Color(0.3f, 0.6f, 0.2f, 1)));
        Tillora::GrassMesh& grass = field.AddComponent<Tillora::GrassMesh>();
        grass.width = kFieldSide;
        grass.height = kFieldSide;
        grass.RefreshMesh();

        auto frame = [&] {
            world.Step(1.0f / 60);
            renderer.Render(world, target);
            platform::gl.Finish();
        };
        const auto first_start = Clock::now();
        frame();
        const double first_ms = std::chrono::duration<double, std::milli>(Clock::now() - first_start).count();

        std::vector<double> times;
        for (auto _ : state) {
            const auto start = Clock::now();
            frame();
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        state.counters["median_ms"] = times.empty() ? 0.0 : times[times.size() / 2];
        state.counters["first_frame_ms"] = first_ms;
        state.counters["vertices"] = static_cast<double>(field.GetComponent<platform::MeshFilter>()->sharedMesh()->vertexCount());
        state.counters["draw_calls"] = renderer.drawCalls();
        state.SetLabel(window->driverDescription());
    }
}
BENCHMARK(BM_GrassFieldDraw1280x720)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace

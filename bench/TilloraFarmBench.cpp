// The Tillora farm headless for ten game days at the fastest game clock the game runs (the bed's
// sleep speed), nights ending and the farm reloading each morning; and the farm drawn at
// 1280 x 720 under the software renderer.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/ContentRegistration.h"
#include "bench/BenchWindow.h"
#include "platform/backend/GlApi.h"
#include "platform/backend/GlRenderer.h"
#include "platform/backend/RenderTarget.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/game/TheGame.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/world/selectable/Selectable.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kDays = 10;

platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots())
        if (object->name == name) return object;
    return nullptr;
}

// The fastest the game clock runs: the multiplier the farm bed's sleep puts on it.
float SleepSpeed(platform::World& world) {
    float fastest = 1;
    if (platform::SceneObject* bed = Root(world, "Bed"))
        if (const auto* select = bed->GetComponent<Tillora::Selectable>())
            for (const auto& action : select->actions)
                if (const auto* sleep = dynamic_cast<const Tillora::ActionSleep*>(action.get()))
                    fastest = std::max(fastest, sleep->sleep_speed_mult);
    return fastest;
}

// The player stands idle all along; fed and rested each frame so that ten days end in mornings,
// not in a game over that stops the clock.
void KeepFed() {
    using Tillora::AttributeType;
    if (Tillora::PlayerAttributeServices* attributes = Tillora::PlayerAttributes().Get(0)) {
        for (AttributeType type : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger, AttributeType::Thirst})
            attributes->AddAttribute(type, attributes->AttributeMax(type));
    }
}

struct Farm {
    Tillora::fixtures::SaveFolder folder;
    platform::World world;
    platform::ContentCatalogue catalogue{FARM_SOURCE_DIR "/assets"};
    Farm() {
        RegisterContent();
        catalogue.Attach(world);
        platform::Screen::SetResolution(1280, 720);
    }
};

void BM_TilloraFarmTenDays(benchmark::State& state) {
    double simulated = 0, game_hours = 0, wall = 0;
    long frames = 0;
    float speed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        auto farm = std::make_unique<Farm>();
        farm->world.LoadSceneNow("TilloraFarm");
        farm->world.Step(kFrame);
        speed = SleepSpeed(farm->world);
        const Tillora::PlayerData* data = Tillora::PlayerData::Get();
        const int first_day = data ? data->day : 0;
        const float first_hour = data ? data->day_time : 0;
        // A cap far past ten days' frames at this speed: a clock that stops ends the run.
        const long cap = static_cast<long>(kDays * 24 * 3600.0 / (speed * 24) / kFrame * 2);
        state.ResumeTiming();

        const auto start = Clock::now();
        long run = 0;
        while (run < cap) {
            data = Tillora::PlayerData::Get();
            if (data && data->day >= first_day + kDays && data->day_time >= first_hour) break;
            if (Tillora::TheGame* game = Tillora::TheGame::Get()) game->SetGameSpeedMultiplier(speed);
            KeepFed();
            farm->world.Step(kFrame);
            ++run;
        }
        wall += std::chrono::duration<double>(Clock::now() - start).count();
        frames += run;
        simulated += run * static_cast<double>(kFrame);
        if (data) game_hours += (data->day - first_day) * 24.0 + data->day_time - first_hour;

        state.PauseTiming();
        farm.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds_per_wall_second"] = simulated / std::max(wall, 1e-9);
    state.counters["clock_hours_per_wall_second"] = game_hours / std::max(wall, 1e-9);
    state.counters["clock_hours"] = game_hours;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["speed_multiplier"] = speed;
    state.counters["frame_us"] = frames ? wall * 1e6 / frames : 0;
}
BENCHMARK(BM_TilloraFarmTenDays)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// One windowed frame of the farm at 1280 x 720 on a server of its own (Xvfb with Mesa's software
// renderer): the step, the draw, the copy to the window and the swap. Arg 1 draws without
// stepping, to tell the draw's share from the world's.
void BM_TilloraFarmFrame1280x720(benchmark::State& state) {
    const bool draw_only = state.range(0) == 1;
    BenchWindow window(state, 1280, 720);
    if (!window) return;
    {
        auto farm = std::make_unique<Farm>();
        farm->world.LoadSceneNow("TilloraFarm");
        platform::GlRenderer renderer;
        platform::RenderTarget target(1280, 720);
        auto frame = [&](bool step) {
            if (step) farm->world.Step(kFrame);
            renderer.Render(farm->world, target);
            target.BlitToScreen(1280, 720);
            window->Present();
            platform::gl.Finish();
        };
        for (int i = 0; i < 30; ++i) frame(true);   // uploads, glyphs, the first ticks

        std::vector<double> times;
        for (auto _ : state) {
            const auto start = Clock::now();
            frame(!draw_only);
            times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        const double median = times.empty() ? 0.0 : times[times.size() / 2];
        state.counters["median_ms"] = median;
        state.counters["fps"] = median > 0 ? 1000.0 / median : 0;
        state.counters["draw_calls"] = renderer.drawCalls();
        state.SetLabel(window->driverDescription());
        farm.reset();
    }
}
BENCHMARK(BM_TilloraFarmFrame1280x720)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// The farm stepped without drawing.
void BM_TilloraFarmStepOnly(benchmark::State& state) {
    Farm farm;
    farm.world.LoadSceneNow("TilloraFarm");
    farm.world.StepFrames(30, kFrame);
    for (auto _ : state) farm.world.Step(kFrame);
}
BENCHMARK(BM_TilloraFarmStepOnly)->Unit(benchmark::kMicrosecond);

}  // namespace

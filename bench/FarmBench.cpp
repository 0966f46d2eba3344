// The farm scene simulated headless for 10 minutes of game time at 60 frames a second, with the
// player steered round the stations by a finger on the joystick: shearing in the pen, the
// machine, its shelf, the stand, the register and the truck, over and over.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/runner/ContentRegistration.h"
#include "app/runner/ScriptedInput.h"
#include "platform/content/ContentCatalogue.h"
#include "platform/core/World.h"
#include "platform/input/InputDriver.h"
#include "platform/log/Log.h"
#include "platform/storage/PersistentData.h"
#include "shop/money/MoneySystem.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr double kGameSeconds = 600.0;

struct Leg {
    const char* object;
    float dwell;          // seconds spent at the station once reached
    float reach = 1.0f;   // how near its centre counts as reached
};
// A sheep's body is solid: the player stops at its side, farther than a station's centre.
constexpr float kBySheep = 1.6f;
const Leg kRound[] = {{"Sheep1", 2.5f, kBySheep},   {"Sheep2", 2.5f, kBySheep}, {"Sheep3", 2.5f, kBySheep},
                      {"TShirtMachine", 3.0f},      {"TShirtMachineShelf", 2.0f}, {"TShirtStand", 2.0f},
                      {"CashRegister", 2.0f},       {"Sheep1", 2.5f, kBySheep}, {"Sheep2", 2.5f, kBySheep},
                      {"Truck", 3.0f},              {"Trash", 1.0f}};

platform::SceneObject* Root(platform::World& world, const std::string& name) {
    for (platform::SceneObject* object : world.roots()) {
        if (object->name == name) return object;
    }
    return nullptr;
}

void BM_FarmTenMinutes(benchmark::State& state) {
    RegisterContent();
    const platform::testing::TempFolder temp("farm-bench");
    const std::string& folder = temp.Path();
    platform::PersistentData::SetPath(folder);
    const std::string assets = FARM_SOURCE_DIR "/assets";

    double game = 0;
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(folder + "/Data");
        std::filesystem::remove(folder + "/StackData.txt");
        std::filesystem::remove(folder + "/settings.json");
        auto world = std::make_unique<platform::World>();
        platform::ContentCatalogue catalogue(assets);
        catalogue.Attach(*world);
        world->LoadSceneNow("Farm");
        world->Step(kFrame);
        auto area = ScriptedInput::FindStickArea(*world);
        platform::SceneObject* player = Root(*world, "Player");
        state.ResumeTiming();

        platform::InputDriver& input = platform::InputDriver::Of(*world);
        size_t leg = 0;
        double dwellUntil = -1;
        while (world->clock().time < kGameSeconds) {
            platform::SceneObject* target = Root(*world, kRound[leg].object);
            platform::Vector3 to = target ? target->transform().position() - player->transform().position()
                                          : platform::Vector3::zero;
            const float distance = std::hypot(to.x, to.z);
            if (dwellUntil < 0 && distance < kRound[leg].reach) dwellUntil = world->clock().time + kRound[leg].dwell;
            if (dwellUntil >= 0 && world->clock().time >= dwellUntil) {
                leg = (leg + 1) % std::size(kRound);
                dwellUntil = -1;
            }
            if (area && dwellUntil < 0 && distance > 0.05f) {
                input.BeginTouch(platform::InputScript::kStickFinger,
                                 area->centre + platform::Vector2(to.x, to.z) / distance * area->radius);
            } else {
                input.EndTouch(platform::InputScript::kStickFinger);
            }
            world->Step(kFrame);
            ++frames;
        }
        game += world->clock().time;
        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["game_seconds_per_wall_second"] =
        benchmark::Counter(game, benchmark::Counter::kIsRate);
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["coins_at_end"] = MoneySystem::coinValue;  // the round earns: shows the stations ran
}
BENCHMARK(BM_FarmTenMinutes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/world/WorldContent.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/plants/Plant.h"
#include "tillora/world/plants/Sprinkler.h"
#include "tillora/world/selectable/Selectable.h"

using namespace platform;
using Tillora::Plant;

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr int kPlants = 10000;

// A field of 10,000 plants, one a unit apart, each a uid, a selectable, a destructible and a
// plant whose stage lasts longer than the run; ten sprinklers water a corner of it, so most
// plants are dry and look for a sprinkler at every tick, the rest test their clocks.
struct Field {
    Tillora::fixtures::SaveFolder folder;
    World world;
    std::shared_ptr<Tillora::PlantData> data = std::make_shared<Tillora::PlantData>();
    std::vector<Plant*> plants;

    explicit Field(bool with_plants = true) {
        Tillora::CraftedKinds::Reset();
        Tillora::RegisterWorldContent();
        Tillora::PlayerData::NewGame("bench");
        data->id = "bench_plant";
        for (int i = 0; i < 3; ++i) data->growth_stage_prefabs.push_back(std::make_shared<Template>());
        Random::InitState(3);
        for (int i = 0; i < 10; ++i) {
            SceneObject& o = world.CreateObject("Sprinkler");
            o.transform().SetPosition(Vector3(static_cast<float>(i % 5) * 4, 0, static_cast<float>(i / 5) * 4));
            o.AddComponent<Tillora::Sprinkler>().range = 3;
        }
        for (int i = 0; i < kPlants; ++i) {
            SceneObject& o = world.CreateObject("Plant");
            o.SetActive(false);
            o.transform().SetPosition(Vector3(static_cast<float>(i % 100), 0, static_cast<float>(i / 100)));
            o.AddComponent<Tillora::UniqueID>().unique_id = "plant-" + std::to_string(i);
            o.AddComponent<Tillora::Selectable>();
            o.AddComponent<Tillora::Destructible>();
            if (with_plants) {
                Plant& p = o.AddComponent<Plant>();
                p.SetData(data);
                p.grow_time = 1000;
                plants.push_back(&p);
            }
            o.SetActive(true);
        }
        world.StepFrames(2, kFrame);   // every first frame has run
    }
    ~Field() { Tillora::CraftedKinds::Reset(); }
};

// Frames at 30 fps: each plant's frame hook, and every half second the slow tick of all of them
// (their timers start together, so one frame in fifteen carries the whole field's tick).
void BM_PlantsFrame(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.world.Step(kFrame);
    state.counters["plants"] = static_cast<double>(Plant::GetAll().size());
}
BENCHMARK(BM_PlantsFrame)->Unit(benchmark::kMillisecond);

// The same field without the plant components: the frame hooks of the selectables and
// destructibles alone, to take from the figure above.
void BM_FieldFrameWithoutPlants(benchmark::State& state) {
    Field field(false);
    for (auto _ : state) field.world.Step(kFrame);
}
BENCHMARK(BM_FieldFrameWithoutPlants)->Unit(benchmark::kMillisecond);

// The frame that carries the tick: the slow tick of every plant at once.
void BM_PlantsSlowTick(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        for (Plant* p : field.plants) p->SlowUpdate();
    }
    int watered = 0;
    for (Plant* p : field.plants) watered += p->HasWater() ? 1 : 0;
    state.counters["watered"] = watered;
}
BENCHMARK(BM_PlantsSlowTick)->Unit(benchmark::kMillisecond);

}  // namespace

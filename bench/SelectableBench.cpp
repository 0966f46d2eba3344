#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "tillora/world/selectable/Selectable.h"

namespace {

using platform::Vector3;

// 10,000 registered selectables spread on a 100 x 100 grid, 2 units apart.
struct Field {
    platform::World world;
    std::vector<Tillora::Selectable*> all;
    Field() {
        for (int i = 0; i < 10000; ++i) {
            platform::SceneObject& o = world.CreateObject("S");
            o.transform().SetPosition({static_cast<float>(i % 100) * 2, 0, static_cast<float>(i / 100) * 2});
            all.push_back(&o.AddComponent<Tillora::Selectable>());
        }
    }
};

void BM_SelectableGetNearest10000(benchmark::State& state) {
    Field field;
    Vector3 pos(101, 0, 99);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tillora::Selectable::GetNearest(pos, 5));
        pos.x = std::fmod(pos.x + 0.37f, 198.f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SelectableGetNearest10000);

// The culling pass as the render controller runs it: each selectable measured from the centre
// and switched; the centre moves so that a band of objects changes state every pass.
void BM_SelectableOptimiserPass10000(benchmark::State& state) {
    Field field;
    float z = 0;
    for (auto _ : state) {
        const Vector3 centre(100, 0, z);
        for (Tillora::Selectable* s : field.all) {
            s->SetActive(Vector3::Distance(s->GetPosition(), centre) < s->active_range, false);
        }
        z = std::fmod(z + 7, 200.f);
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SelectableOptimiserPass10000);

}  // namespace

/*
 * Measures what the world's frame loop costs by itself: the three components each override a
 * different callback and do next to nothing in it, so the time goes mainly to reaching 30,000
 * components.
 */
#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

struct Ticker : platform::Component {
    float acc = 0;
    void Update() override { acc += 1; }
};
struct Follower : platform::Component {
    float acc = 0;
    void LateUpdate() override { acc += 1; }
};
struct Mover : platform::Component {
    float acc = 0;
    void FixedUpdate() override { acc += 1; }
};

// One frame (with one physics step) over 10,000 objects of three components each.
void BM_FrameOver10000Objects(benchmark::State& state) {
    platform::World world;
    for (int i = 0; i < 10000; ++i) {
        auto& o = world.CreateObject("o");
        o.AddComponent<Ticker>();
        o.AddComponent<Follower>();
        o.AddComponent<Mover>();
    }
    // One step outside the timing, so work done only on the first frame is not measured.
    world.Step(0.02f);
    for (auto _ : state) world.Step(0.02f);
}
BENCHMARK(BM_FrameOver10000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

/*
 * Times baking a navigation mesh, finding paths over it and stepping agents across it, on one
 * seeded yard. Each benchmark builds its own world through BuildYard, which also reseeds the
 * shared random generator, so the points drawn afterwards for queries, agents and goals repeat
 * from run to run. BuildYard therefore has to come before the first RandomPoint. Set-up stays
 * outside the timed loops.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

// A shop-sized floor (60 x 60) with 40 box obstacles scattered over it.
void BuildYard(World& world) {
    // Centred at -0.5 and 1 thick, the floor has its top at y = 0, the height RandomPoint uses.
    SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(60, 1, 60);
    Random::InitState(3);
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = world.CreateObject("Obstacle");
        // Centres within 25 keep even a turned 4 x 4 box, 2.83 from centre to corner, inside the
        // floor's edge at 30.
        o.transform().SetPosition(Vector3(Random::Range(-25.0f, 25.0f), 1, Random::Range(-25.0f, 25.0f)));
        o.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
        o.AddComponent<BoxCollider>().size = Vector3(Random::Range(1.0f, 4.0f), 2, Random::Range(1.0f, 4.0f));
    }
}

Vector3 RandomPoint() { return Vector3(Random::Range(-28.0f, 28.0f), 0, Random::Range(-28.0f, 28.0f)); }

void BM_BakeYard(benchmark::State& state) {
    World world;
    BuildYard(world);
    auto& surface = world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    for (auto _ : state) surface.BuildNavMesh();
}
BENCHMARK(BM_BakeYard)->Unit(benchmark::kMillisecond);

void BM_CalculatePath(benchmark::State& state) {
    World world;
    BuildYard(world);
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    std::vector<std::pair<Vector3, Vector3>> queries;
    for (int i = 0; i < 100; ++i) queries.emplace_back(RandomPoint(), RandomPoint());
    NavMeshPath path;
    for (auto _ : state) {
        for (const auto& [from, to] : queries) NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path);
    }
    // The time reported is for a batch of 100 paths, the item rate for single paths.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_CalculatePath)->Unit(benchmark::kMicrosecond);

// 50 agents, each given a destination every frame (mostly the same one), one 30 fps frame.
class Wanderer : public Behaviour {
public:
    Vector3 goal;
    void Update() override {
        auto* agent = GetComponent<NavMeshAgent>();
        if (agent->remainingDistance() < 0.5f) goal = RandomPoint();
        agent->SetDestination(goal);
    }
};

void BM_AgentsFrame(benchmark::State& state) {
    World world;
    BuildYard(world);
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>();
    for (int i = 0; i < 50; ++i) {
        SceneObject& o = world.CreateObject("Agent");
        o.transform().SetPosition(RandomPoint());
        o.AddComponent<NavMeshAgent>();
        o.AddComponent<Wanderer>().goal = RandomPoint();
    }
    // Three untimed frames keep the agents' first frames out of the figure.
    world.StepFrames(3, 1.0f / 30.0f);
    for (auto _ : state) world.Step(1.0f / 30.0f);
}
BENCHMARK(BM_AgentsFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

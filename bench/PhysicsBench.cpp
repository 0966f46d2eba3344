#include <benchmark/benchmark.h>

#include <vector>

#include "platform/core/World.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"

using namespace platform;

namespace {

// Stands in for a grass tile's own component: it listens for what enters its volume.
class TileProbe : public Behaviour, public ITriggerHandler {
public:
    int entered = 0;
    void OnTriggerEnter(Collider&) override { ++entered; }
};

// The shop's grass field: 3,000 static trigger tiles (60 x 50, one unit apart) on a floor, and
// the player's motor walking a circle through them with a child collider (the saw). With the
// argument 1 every tile also carries its cuttable top: a kinematic body with a collider.
void BM_GrassFieldStep(benchmark::State& state) {
    bool withParts = state.range(0) != 0;
    World world;
    SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(200, 1, 200);
    SceneObject& field = world.CreateObject("Field");
    for (int z = 0; z < 50; ++z) {
        for (int x = 0; x < 60; ++x) {
            SceneObject& tile = world.CreateObject("Tile", &field);
            tile.transform().SetPosition(Vector3(x - 30.0f, 0.25f, z - 25.0f));
            auto& box = tile.AddComponent<BoxCollider>();
            box.size = Vector3(0.8f, 0.5f, 0.8f);
            box.isTrigger = true;
            tile.AddComponent<TileProbe>();
            if (withParts) {
                SceneObject& part = world.CreateObject("Part", &tile);
                part.transform().SetLocalPosition(Vector3(0, 0.3f, 0));
                part.AddComponent<SphereCollider>().radius = 0.2f;
                part.AddComponent<Rigidbody>().isKinematic = true;
            }
        }
    }
    SceneObject& player = world.CreateObject("Player");
    player.transform().SetPosition(Vector3(0, 0.02f, 0));
    auto& motor = player.AddComponent<CharacterMotor>();
    motor.center = Vector3(0, 1, 0);
    motor.speed = 5;
    SceneObject& saw = world.CreateObject("Saw", &player);
    saw.transform().SetLocalPosition(Vector3(0, 0.25f, 0.8f));
    saw.AddComponent<BoxCollider>().size = Vector3(1, 0.3f, 0.4f);
    world.StepFrames(5, 0.02f);

    float angle = 0;
    for (auto _ : state) {
        angle += 0.02f;
        motor.direction = Vector3(std::cos(angle), 0, std::sin(angle));
        world.Step(0.02f);  // one frame, one physics step
    }
    state.counters["colliders"] = static_cast<double>(world.GetSystem<PhysicsWorld>().colliderCount());
}
BENCHMARK(BM_GrassFieldStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 1,000 ray casts of up to 50 units through 5,000 boxes, spheres and capsules.
void BM_Raycasts(benchmark::State& state) {
    World world;
    Random::InitState(7);
    for (int i = 0; i < 5000; ++i) {
        SceneObject& o = world.CreateObject("Thing");
        o.transform().SetPosition(
            Vector3(Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f)));
        o.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 360.0f), 0));
        switch (i % 3) {
            case 0: o.AddComponent<BoxCollider>().size = Vector3(1, 2, 1); break;
            case 1: o.AddComponent<SphereCollider>(); break;
            default: o.AddComponent<CapsuleCollider>(); break;
        }
    }
    std::vector<std::pair<Vector3, Vector3>> rays;
    for (int i = 0; i < 1000; ++i) {
        Vector3 origin(Random::Range(-100.0f, 100.0f), Random::Range(0.0f, 10.0f), Random::Range(-100.0f, 100.0f));
        Vector3 dir(Random::Range(-1.0f, 1.0f), Random::Range(-0.2f, 0.2f), Random::Range(-1.0f, 1.0f));
        rays.emplace_back(origin, dir);
    }
    world.Step(0.02f);
    int hits = 0;
    for (auto _ : state) {
        for (const auto& [origin, dir] : rays) {
            RaycastHit hit;
            hits += Physics::Raycast(origin, dir, hit, 50.0f);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hit share"] = static_cast<double>(hits) / (1000.0 * static_cast<double>(state.iterations()));
}
BENCHMARK(BM_Raycasts)->Unit(benchmark::kMicrosecond);

}  // namespace

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "tillora/world/WorldContent.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/selectable/Selectable.h"

using namespace platform;
using Tillora::Character;

namespace {

constexpr float kFrame = 1.0f / 30;

// A 60 x 60 meadow with 40 box obstacles, baked into a navigation mesh.
void BuildMeadow(World& world) {
    SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(60, 1, 60);
    Random::InitState(5);
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = world.CreateObject("Obstacle");
        o.transform().SetPosition(Vector3(Random::Range(-25.0f, 25.0f), 1, Random::Range(-25.0f, 25.0f)));
        o.transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), 0));
        o.AddComponent<BoxCollider>().size = Vector3(Random::Range(1.0f, 4.0f), 2, Random::Range(1.0f, 4.0f));
    }
    world.CreateObject("Navigation").AddComponent<NavMeshSurface>().settings.agentRadius = 0.4f;
}

Vector3 RandomPoint() { return Vector3(Random::Range(-27.0f, 27.0f), 0, Random::Range(-27.0f, 27.0f)); }

// Gives each character that arrived (or got stuck) a new goal, as a wandering animal's
// behaviour would.
class Wander : public Behaviour {
public:
    void Update() override {
        Character* c = GetComponent<Character>();
        if (!c->IsTryMoving() || c->IsStuck()) c->MoveTo(RandomPoint());
    }
};

Character& AddCharacter(World& world, const Vector3& pos) {
    SceneObject& o = world.CreateObject("Walker");
    o.SetActive(false);
    o.transform().SetPosition(pos);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    body.useGravity = false;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
    capsule.center = Vector3(0, 0.5f, 0);
    capsule.radius = 0.35f;
    capsule.height = 1;
    o.AddComponent<Tillora::Selectable>();
    o.AddComponent<Tillora::Destructible>();
    Character& c = o.AddComponent<Character>();
    c.use_navmesh = true;
    o.AddComponent<Wander>();
    o.SetActive(true);
    return c;
}

// One 30 fps frame of 200 characters walking navigation paths round the obstacles: their
// frame steps, ground and front rays, path requests and physics steps.
void BM_CharactersFrame(benchmark::State& state) {
    World world;
    Tillora::CraftedKinds::Reset();
    Tillora::RegisterWorldContent();
    BuildMeadow(world);
    std::vector<Character*> walkers;
    for (int i = 0; i < 200; ++i) walkers.push_back(&AddCharacter(world, RandomPoint()));
    world.StepFrames(60, kFrame);   // past the first half second: every walker has its path
    int following = 0;
    for (auto _ : state) world.Step(kFrame);
    for (Character* c : walkers) following += c->follow_path ? 1 : 0;
    state.counters["following_path"] = following;
    Tillora::CraftedKinds::Reset();
}
BENCHMARK(BM_CharactersFrame)->Unit(benchmark::kMillisecond);

}  // namespace

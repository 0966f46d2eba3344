/*
 * Times 500 bodies in a meadow three ways: whole frames with AnimalWild, whole frames with a bare
 * wander loop, and threat detection alone. Each benchmark builds its own world through SetUp,
 * steps it a little outside the timing, measures, and resets CraftedKinds, which all of them
 * share. The meadow seeds the random numbers that the homes and wander targets then draw from.
 */
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "tillora/core/seams/PlayerCharacterServices.h"
#include "tillora/world/WorldContent.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/destruct/Destructible.h"
#include "tillora/world/objects/CraftedKinds.h"
#include "tillora/world/selectable/Selectable.h"

using namespace platform;
using Tillora::AnimalWild;

namespace {

constexpr float kFrame = 1.0f / 30;

// A player who stands where it is put; the animals' detection measures it.
class StillPlayer : public Tillora::PlayerCharacterServices {
public:
    // Registers this very object, so it must not be copied, and the destructor has to take it out
    // again.
    explicit StillPlayer(Vector3 pos) : pos(pos) { Tillora::PlayerCharacters().Add(0, *this); }
    ~StillPlayer() override { Tillora::PlayerCharacters().Remove(*this); }
    StillPlayer(const StillPlayer&) = delete;
    StillPlayer& operator=(const StillPlayer&) = delete;
    Vector3 pos;
    Vector3 Position() const override { return pos; }
    Quaternion Rotation() const override { return Quaternion::identity; }
    void Teleport(const Vector3& p, const Quaternion&) override { pos = p; }
    Vector3 Facing() const override { return Vector3::forward; }
    float InteractRange() const override { return 1; }
    Vector3 GetColliderCenter() const override { return pos; }
    bool IsGamePad() const override { return false; }
    bool IsDead() const override { return false; }
    bool IsInAction() const override { return false; }
    void FaceToward(const Vector3&) override {}
    void StopMove() override {}
    void TriggerAnim(const std::string&, const Vector3&, float) override {}
    void TriggerAction(float, std::function<void()>) override {}
    void TriggerProgressAction(float, std::function<void()>) override {}
};

// An 80 x 80 meadow with 40 box obstacles.
void BuildMeadow(World& world) {
    SceneObject& floor = world.CreateObject("Floor");
    // A floor 1 thick centred at -0.5 has its top at y = 0, the height of the homes; the
    // obstacles, 2 high and centred at 1, stand on it.
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(80, 1, 80);
    Random::InitState(7);
    for (int i = 0; i < 40; ++i) {
        SceneObject& o = world.CreateObject("Obstacle");
        o.transform().SetPosition(Vector3(Random::Range(-35.0f, 35.0f), 1, Random::Range(-35.0f, 35.0f)));
        o.AddComponent<BoxCollider>().size = Vector3(Random::Range(1.0f, 4.0f), 2, Random::Range(1.0f, 4.0f));
    }
}

// The same bodies driven by a bare wander loop, to tell the minds' share from the bodies'.
class BareWander : public Behaviour {
public:
    Vector3 home;
    // Starts full, so the first Update orders a walk at once; after that one follows about every
    // 90 frames.
    float timer = 3;
    void Update() override {
        // Adds the fixed kFrame instead of reading the clock, which fits only while the world is
        // stepped by kFrame.
        timer += kFrame;
        if (timer < 3) return;
        timer = 0;
        // The 3 seconds and the reach of 6 match wander_interval and wander_range in AddAnimal;
        // change them together, or the two frame benchmarks no longer compare like with like.
        GetComponent<Tillora::Character>()->MoveTo(home + Vector3(Random::Range(-6.0f, 6.0f), 0, Random::Range(-6.0f, 6.0f)));
    }
};

// Returns the object still inactive: the caller adds what drives it, sets the fields, and only
// then activates it.
SceneObject& AddBody(World& world, const Vector3& pos) {
    SceneObject& o = world.CreateObject("Hare");
    o.SetActive(false);
    o.transform().SetPosition(pos);
    Rigidbody& body = o.AddComponent<Rigidbody>();
    // With no gravity and no rotation the body neither falls nor tips over.
    body.useGravity = false;
    body.constraints = RigidbodyConstraints::FreezeRotation;
    CapsuleCollider& capsule = o.AddComponent<CapsuleCollider>();
    // Half the height, so the capsule reaches from 0 to 0.8 above the object's position and stands
    // on the floor.
    capsule.center = Vector3(0, 0.4f, 0);
    capsule.radius = 0.3f;
    capsule.height = 0.8f;
    o.AddComponent<Tillora::Selectable>();
    o.AddComponent<Tillora::Destructible>();
    o.AddComponent<Tillora::Character>();
    return o;
}

AnimalWild& AddAnimal(World& world, const Vector3& pos) {
    SceneObject& o = AddBody(world, pos);
    AnimalWild& a = o.AddComponent<AnimalWild>();
    a.behavior = Tillora::AnimalBehavior::Escape;   // notices threats by itself: detection every slow tick
    a.wander = Tillora::WanderBehavior::WanderNear;
    a.wander_interval = 3;
    a.wander_range = 6;
    o.SetActive(true);
    return a;
}

void SetUp(World& world) {
    Tillora::CraftedKinds::Reset();
    Tillora::RegisterWorldContent();
    BuildMeadow(world);
}

// Within 36 of the middle, so each home lies at least 4 inside the edge of the floor, which ends
// at 40.
Vector3 RandomHome() { return Vector3(Random::Range(-36.0f, 36.0f), 0, Random::Range(-36.0f, 36.0f)); }

std::vector<AnimalWild*> Herd(World& world) {
    SetUp(world);
    std::vector<AnimalWild*> animals;
    // The world owns the animals; these pointers hold only as long as it lives.
    for (int i = 0; i < 500; ++i) animals.push_back(&AddAnimal(world, RandomHome()));
    return animals;
}

// One 30 fps frame of 500 wild animals wandering round their homes and looking for threats on
// their slow ticks, with a player standing far from all of them.
void BM_WildAnimalsFrame(benchmark::State& state) {
    World world;
    // Homes reach z = 36 at most, so the player starts at least 164 away from each. Declared after
    // the world, it is also unregistered before the world goes.
    StillPlayer player(Vector3(0, 0, 200));
    const std::vector<AnimalWild*> animals = Herd(world);
    world.StepFrames(60, kFrame);   // past the first ticks: every animal has a wander target
    for (auto _ : state) world.Step(kFrame);
    int moving = 0;
    // Counted after the timed loop; a count of 0 would show that the animals stood still and the
    // time measured no walking.
    for (const AnimalWild* a : animals) moving += a->IsMoving() ? 1 : 0;
    state.counters["moving"] = moving;
    Tillora::CraftedKinds::Reset();
}
BENCHMARK(BM_WildAnimalsFrame)->Unit(benchmark::kMillisecond);

// Same number of bodies and same 60 warm-up frames as BM_WildAnimalsFrame, so the difference
// between the two times is roughly what the animals' minds cost.
void BM_BareBodiesFrame(benchmark::State& state) {
    World world;
    SetUp(world);
    for (int i = 0; i < 500; ++i) {
        SceneObject& o = AddBody(world, RandomHome());
        // The home is set before activation, because the first Update already walks relative to
        // it.
        o.AddComponent<BareWander>().home = o.transform().position();
        o.SetActive(true);
    }
    world.StepFrames(60, kFrame);
    for (auto _ : state) world.Step(kFrame);
    Tillora::CraftedKinds::Reset();
}
BENCHMARK(BM_BareBodiesFrame)->Unit(benchmark::kMillisecond);

// The detection alone: every one of the 500 animals scans the player and the active selectables.
void BM_WildAnimalsDetectAll(benchmark::State& state) {
    World world;
    StillPlayer player(Vector3(0, 0, 200));
    const std::vector<AnimalWild*> animals = Herd(world);
    world.StepFrames(2, kFrame);
    // The world is not stepped in here, so physics and movement stay out of the time. One
    // iteration is 500 calls, and the reported time covers them all.
    for (auto _ : state)
        for (AnimalWild* a : animals) a->DetectThreat(a->detect_range);
    Tillora::CraftedKinds::Reset();
}
BENCHMARK(BM_WildAnimalsDetectAll)->Unit(benchmark::kMillisecond);

}  // namespace

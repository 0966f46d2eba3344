#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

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

// The shop's grass field, as every bench below builds it: 3,000 static trigger tiles (60 x 50,
// one unit apart, 0.8 x 0.5 x 0.8) on a 200 x 1 x 200 floor, and the player's motor (radius 0.5,
// height 2) walking a circle through them at 5 units per second with a child collider, the saw
// (1 x 0.3 x 0.4, 0.8 ahead). With tops, every tile also carries its cuttable top: a kinematic
// body with a sphere of radius 0.2, 0.3 above the tile's centre, standing in the tile's volume.
constexpr int kTilesX = 60;
constexpr int kTilesZ = 50;
constexpr float kStep = 0.02f;

Vector3 TilePosition(int x, int z) { return Vector3(static_cast<float>(x) - 30.0f, 0.25f, static_cast<float>(z) - 25.0f); }
Vector3 WalkDirection(float angle) { return Vector3(std::cos(angle), 0, std::sin(angle)); }

CharacterMotor& BuildGrassField(World& world, bool withTops) {
    SceneObject& floor = world.CreateObject("Floor");
    floor.transform().SetPosition(Vector3(0, -0.5f, 0));
    floor.AddComponent<BoxCollider>().size = Vector3(200, 1, 200);
    SceneObject& field = world.CreateObject("Field");
    for (int z = 0; z < kTilesZ; ++z) {
        for (int x = 0; x < kTilesX; ++x) {
            SceneObject& tile = world.CreateObject("Tile", &field);
            tile.transform().SetPosition(TilePosition(x, z));
            auto& box = tile.AddComponent<BoxCollider>();
            box.size = Vector3(0.8f, 0.5f, 0.8f);
            box.isTrigger = true;
            tile.AddComponent<TileProbe>();
            if (withTops) {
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
    world.StepFrames(5, kStep);
    return motor;
}

// One frame of the field: the frame loop's hooks, one physics step and its callbacks.
void BM_GrassFieldStep(benchmark::State& state) {
    World world;
    CharacterMotor& motor = BuildGrassField(world, state.range(0) != 0);
    float angle = 0;
    for (auto _ : state) {
        angle += kStep;
        motor.direction = WalkDirection(angle);
        world.Step(kStep);  // one frame, one physics step
    }
    state.counters["colliders"] = static_cast<double>(world.GetSystem<PhysicsWorld>().colliderCount());
    state.counters["pairs"] = static_cast<double>(world.GetSystem<PhysicsWorld>().contactPairCount());
}
BENCHMARK(BM_GrassFieldStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The physics step of the field alone (sync, motor, Bullet, contacts and their delivery), to
// hold beside BM_GrassFieldBulletOnly.
void BM_GrassFieldPhysicsStep(benchmark::State& state) {
    World world;
    CharacterMotor& motor = BuildGrassField(world, state.range(0) != 0);
    auto& physics = world.GetSystem<PhysicsWorld>();
    float angle = 0;
    for (auto _ : state) {
        angle += kStep;
        motor.direction = WalkDirection(angle);
        physics.Simulate(world, kStep);
        physics.DeliverContacts(world);
    }
    state.counters["pairs"] = static_cast<double>(physics.contactPairCount());
}
BENCHMARK(BM_GrassFieldPhysicsStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same field in Bullet alone, set up as a careful Bullet user would: the same shapes and
// poses, collision groups that make the same pairs (every tile against the tops, the motor's
// capsule and the saw), static things asleep, the capsule and the saw moved each step with a
// sweep along the walk and one down to the floor, and the step's trigger overlaps read from
// the manifolds afterwards.
class BulletGrassField {
public:
    static constexpr int kTrigger = 64;  // a collision group of our own for the tiles

    explicit BulletGrassField(bool withTops)
        : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_), floorShape_(btVector3(100, 0.5f, 100)),
          tileShape_(btVector3(0.4f, 0.25f, 0.4f)), topShape_(0.2f), capsuleShape_(0.5f, 1.0f),
          sawShape_(btVector3(0.5f, 0.15f, 0.2f)) {
        world_.setForceUpdateAllAabbs(false);
        Add(floorShape_, btVector3(0, -0.5f, 0), btCollisionObject::CF_STATIC_OBJECT, btBroadphaseProxy::StaticFilter,
            btBroadphaseProxy::CharacterFilter);
        for (int z = 0; z < kTilesZ; ++z) {
            for (int x = 0; x < kTilesX; ++x) {
                Vector3 p = TilePosition(x, z);
                Add(tileShape_, btVector3(p.x, p.y, p.z),
                    btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE, kTrigger,
                    btBroadphaseProxy::KinematicFilter | btBroadphaseProxy::CharacterFilter);
                if (!withTops) continue;
                btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &topShape_);
                info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y + 0.3f, p.z));
                auto& top = tops_.emplace_back(std::make_unique<btRigidBody>(info));
                top->setCollisionFlags(top->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
                world_.addRigidBody(top.get(), btBroadphaseProxy::KinematicFilter, kTrigger);
            }
        }
        position_ = btVector3(0, 0.02f, 0);
        capsule_ = &Add(capsuleShape_, position_ + btVector3(0, 1, 0), btCollisionObject::CF_KINEMATIC_OBJECT,
                        btBroadphaseProxy::CharacterFilter, kTrigger);
        saw_ = &Add(sawShape_, position_ + btVector3(0, 0.25f, 0.8f),
                    btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE,
                    btBroadphaseProxy::CharacterFilter, kTrigger);
        capsule_->forceActivationState(DISABLE_DEACTIVATION);
        saw_->forceActivationState(DISABLE_DEACTIVATION);
        // One step with everything awake finds the standing pairs; then what does not move sleeps.
        Step(0);
        for (auto& o : objects_) {
            if (o->isStaticObject()) o->forceActivationState(ISLAND_SLEEPING);
        }
        for (auto& top : tops_) top->forceActivationState(ISLAND_SLEEPING);
        for (int i = 0; i < 4; ++i) Step(0);
    }

    ~BulletGrassField() {
        for (auto& top : tops_) world_.removeRigidBody(top.get());
        for (auto& o : objects_) world_.removeCollisionObject(o.get());
    }

    // One step walking toward `angle`; answers the trigger overlaps seen.
    int Step(float angle) {
        btVector3 direction(std::cos(angle), 0, std::sin(angle));
        btVector3 target = position_ + direction * (5.0f * kStep);
        btVector3 center = position_ + btVector3(0, 1, 0);
        Sweep(center, target + btVector3(0, 1, 0));
        Sweep(target + btVector3(0, 1, 0), target + btVector3(0, 0.9f, 0));
        position_ = target;
        btTransform pose(btQuaternion(btVector3(0, 1, 0), std::atan2(direction.x(), direction.z())));
        pose.setOrigin(position_ + btVector3(0, 1, 0));
        capsule_->setWorldTransform(pose);
        pose.setOrigin(position_ + pose.getBasis() * btVector3(0, 0.25f, 0.8f));
        saw_->setWorldTransform(pose);
        world_.stepSimulation(kStep, 0, kStep);
        int overlaps = 0;
        for (int i = 0; i < dispatcher_.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher_.getManifoldByIndexInternal(i);
            for (int j = 0; j < m->getNumContacts(); ++j) {
                if (m->getContactPoint(j).getDistance() <= 0) {
                    ++overlaps;
                    break;
                }
            }
        }
        return overlaps;
    }

private:
    btCollisionObject& Add(btCollisionShape& shape, const btVector3& at, int flags, int group, int mask) {
        auto& o = objects_.emplace_back(std::make_unique<btCollisionObject>());
        o->setCollisionShape(&shape);
        o->setWorldTransform(btTransform(btQuaternion::getIdentity(), at));
        o->setCollisionFlags(flags);
        world_.addCollisionObject(o.get(), group, mask);
        return *o;
    }

    void Sweep(const btVector3& from, const btVector3& to) {
        btCollisionWorld::ClosestConvexResultCallback hit(from, to);
        hit.m_collisionFilterGroup = btBroadphaseProxy::CharacterFilter;
        hit.m_collisionFilterMask = btBroadphaseProxy::StaticFilter;
        world_.convexSweepTest(&capsuleShape_, btTransform(btQuaternion::getIdentity(), from),
                               btTransform(btQuaternion::getIdentity(), to), hit);
        benchmark::DoNotOptimize(hit.m_closestHitFraction);
    }

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_;
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_;
    btBoxShape floorShape_;
    btBoxShape tileShape_;
    btSphereShape topShape_;
    btCapsuleShape capsuleShape_;
    btBoxShape sawShape_;
    std::vector<std::unique_ptr<btCollisionObject>> objects_;
    std::vector<std::unique_ptr<btRigidBody>> tops_;
    btCollisionObject* capsule_ = nullptr;
    btCollisionObject* saw_ = nullptr;
    btVector3 position_;
};

void BM_GrassFieldBulletOnly(benchmark::State& state) {
    BulletGrassField field(state.range(0) != 0);
    float angle = 0;
    int overlaps = 0;
    for (auto _ : state) {
        angle += kStep;
        overlaps = field.Step(angle);
    }
    state.counters["pairs"] = static_cast<double>(overlaps);
}
BENCHMARK(BM_GrassFieldBulletOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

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

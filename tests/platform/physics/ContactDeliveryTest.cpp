#include <gtest/gtest.h>

#include "fixtures/PhysicsFixture.h"

using namespace platform;
using namespace physics_test;

namespace {

// Moves its object 0.1 along +x in each physics step, by the transform or by MovePosition.
class Pusher : public Behaviour {
public:
    bool useMovePosition = false;
    void FixedUpdate() override {
        Vector3 next = transform().position() + Vector3(0.1f, 0, 0);
        if (useMovePosition) {
            GetComponent<Rigidbody>()->MovePosition(next);
        } else {
            transform().SetPosition(next);
        }
    }
};

// Handles trigger enters only; with `addLog` set its next enter adds a ContactLog to its object.
class EnterCounter : public Behaviour, public ITriggerHandler {
public:
    int enters = 0;
    bool addLog = false;
    ContactLog* added = nullptr;
    void OnTriggerEnter(Collider&) override {
        ++enters;
        if (addLog && !added) added = &gameObject().AddComponent<ContactLog>();
    }
};

// Counts trigger stays into a number that outlives it.
class StayCounter : public Behaviour, public ITriggerHandler {
public:
    int* stays = nullptr;
    void OnTriggerStay(Collider&) override { ++*stays; }
};

class HitCounter : public Behaviour, public ICollisionHandler {
public:
    int hits = 0;
    void OnCollisionEnter(const Collision&) override { ++hits; }
};

enum class Mover { KinematicMovePosition, KinematicTransform, ChildOfMovedBody, StaticBesideSleepingBody, MotorChild };

const char* NameOf(Mover m) {
    switch (m) {
        case Mover::KinematicMovePosition: return "KinematicMovePosition";
        case Mover::KinematicTransform: return "KinematicTransform";
        case Mover::ChildOfMovedBody: return "ChildOfMovedBody";
        case Mover::StaticBesideSleepingBody: return "StaticBesideSleepingBody";
        case Mover::MotorChild: return "MotorChild";
    }
    return "?";
}
void PrintTo(Mover m, std::ostream* out) { *out << NameOf(m); }

class MovedColliderTest : public ::testing::TestWithParam<Mover> {};

// A 2 x 2 x 2 trigger volume at the origin and a collider of radius 0.5 starting at x = -3.05,
// moved 0.1 per step in one of the ways a collider moves: it overlaps the volume in steps 16 to
// 45 whichever way, so each way is pushed into the physics world in the step it happens.
TEST_P(MovedColliderTest, OverlapFollowsTheMoveInTheSameStep) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& mover = Object(world, "Mover", Vector3(-3.05f, 0, 0));
    switch (GetParam()) {
        case Mover::KinematicMovePosition:
            AddBody(mover, true);
            AddSphere(mover, 0.5f);
            mover.AddComponent<Pusher>().useMovePosition = true;
            break;
        case Mover::KinematicTransform:
            AddBody(mover, true);
            AddSphere(mover, 0.5f);
            mover.AddComponent<Pusher>();
            break;
        case Mover::ChildOfMovedBody:
            AddBody(mover, true);
            mover.AddComponent<Pusher>();
            AddSphere(Object(world, "Hand", Vector3(-3.05f, 0, 0), &mover), 0.5f);
            break;
        case Mover::StaticBesideSleepingBody:
            // The volume carries the body and sleeps; the moving side is static geometry.
            AddBody(volume, true);
            AddSphere(mover, 0.5f);
            mover.AddComponent<Pusher>();
            break;
        case Mover::MotorChild: {
            auto& motor = mover.AddComponent<CharacterMotor>();
            motor.radius = 0.1f;
            motor.height = 0.2f;
            motor.center = Vector3(0, 5, 0);  // well above the volume: only the child meets it
            motor.useGravity = false;
            motor.faceDirection = false;
            motor.direction = Vector3::right;
            motor.speed = 5.0f;
            AddSphere(Object(world, "Saw", Vector3(-3.05f, 0, 0), &mover), 0.5f);
            break;
        }
    }
    world.StepFrames(60, kStep);

    std::string other = GetParam() == Mover::ChildOfMovedBody ? "Hand" : GetParam() == Mover::MotorChild ? "Saw" : "Mover";
    EXPECT_TRUE(log.AtStep(15).empty());
    EXPECT_EQ(log.AtStep(16), (std::vector<std::string>{"enter " + other, "stay " + other}));
    EXPECT_EQ(log.Count("stay " + other), 30);
    EXPECT_EQ(log.AtStep(45), std::vector<std::string>{"stay " + other});
    EXPECT_EQ(log.AtStep(46), std::vector<std::string>{"exit " + other});
    EXPECT_EQ(log.Count("exit " + other), 1);
}

INSTANTIATE_TEST_SUITE_P(Movers, MovedColliderTest,
                         ::testing::Values(Mover::KinematicMovePosition, Mover::KinematicTransform,
                                           Mover::ChildOfMovedBody, Mover::StaticBesideSleepingBody, Mover::MotorChild),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// A static trigger and a kinematic body inside it that never move: neither is tested again after
// the first step, and the pair stays in every step until something changes.
struct StandingPair {
    World world;
    SceneObject* volume = nullptr;
    BoxCollider* box = nullptr;
    SceneObject* body = nullptr;
    ContactLog* volumeLog = nullptr;
    ContactLog* bodyLog = nullptr;

    StandingPair() {
        volume = &Object(world, "Volume", Vector3::zero);
        box = &AddBox(*volume, Vector3(2, 2, 2), true);
        volumeLog = &volume->AddComponent<ContactLog>();
        body = &Object(world, "Body", Vector3::zero);
        AddBody(*body, true);
        AddSphere(*body, 0.5f);
        bodyLog = &body->AddComponent<ContactLog>();
    }
};

TEST(StandingPairTest, StaysEveryStepThenExitsWhenMovedApart) {
    StandingPair s;
    s.world.StepFrames(40, kStep);
    for (ContactLog* log : {s.volumeLog, s.bodyLog}) {
        std::string other = log == s.volumeLog ? "Body" : "Volume";
        EXPECT_EQ(log->Count("enter " + other), 1);
        EXPECT_EQ(log->Count("stay " + other), 40);
    }
    s.body->transform().SetPosition(Vector3(5, 0, 0));
    s.world.Step(kStep);
    EXPECT_EQ(s.volumeLog->AtStep(41), std::vector<std::string>{"exit Body"});
    EXPECT_EQ(s.bodyLog->AtStep(41), std::vector<std::string>{"exit Volume"});
    s.body->transform().SetPosition(Vector3::zero);
    s.world.Step(kStep);
    EXPECT_EQ(s.volumeLog->AtStep(42), (std::vector<std::string>{"enter Body", "stay Body"}));
}

TEST(StandingPairTest, DisabledVolumeLeavesSilentlyAndEntersAgainWhenEnabled) {
    StandingPair s;
    s.world.StepFrames(10, kStep);
    s.box->SetEnabled(false);
    s.world.StepFrames(3, kStep);
    EXPECT_EQ(s.bodyLog->Count("exit Volume"), 0);
    EXPECT_EQ(s.bodyLog->Count("stay Volume"), 10);
    s.box->SetEnabled(true);
    s.world.Step(kStep);
    EXPECT_EQ(s.bodyLog->AtStep(14), (std::vector<std::string>{"enter Volume", "stay Volume"}));
    s.world.StepFrames(5, kStep);
    EXPECT_EQ(s.bodyLog->Count("stay Volume"), 16);
}

TEST(StandingPairTest, DestroyedBodyLeavesSilentlyAndTheVolumeHearsNoMore) {
    StandingPair s;
    s.world.StepFrames(10, kStep);
    s.world.Destroy(*s.body);
    s.world.StepFrames(3, kStep);
    EXPECT_EQ(s.volumeLog->Count("stay Body"), 10);
    EXPECT_EQ(s.volumeLog->Count("exit Body"), 0);
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>().contactPairCount(), 0u);
}

TEST(ContactDeliveryTest, OnlyComponentsThatHandleAHookHearIt) {
    StandingPair s;
    auto& counter = s.volume->AddComponent<EnterCounter>();
    s.world.StepFrames(5, kStep);
    EXPECT_EQ(counter.enters, 1);
    EXPECT_EQ(s.volumeLog->Count("stay Body"), 5);
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>().listeningPairCount(), 1u);

    // Without a stay handler on either side the pair no longer makes stays, and still ends.
    s.world.Destroy(*s.volumeLog);
    s.world.Destroy(*s.bodyLog);
    s.world.StepFrames(3, kStep);
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>().listeningPairCount(), 0u);
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>().contactPairCount(), 1u);
    s.body->transform().SetPosition(Vector3(5, 0, 0));
    s.world.Step(kStep);
    EXPECT_EQ(s.world.GetSystem<PhysicsWorld>().contactPairCount(), 0u);
    s.body->transform().SetPosition(Vector3::zero);
    s.world.Step(kStep);
    EXPECT_EQ(counter.enters, 2);
}

TEST(ContactDeliveryTest, HandlerAddedToAStandingPairHearsTheNextStay) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    volume.AddComponent<EnterCounter>();
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.StepFrames(5, kStep);
    EXPECT_EQ(world.GetSystem<PhysicsWorld>().listeningPairCount(), 0u);

    auto& log = body.AddComponent<ContactLog>();
    world.Step(kStep);
    EXPECT_EQ(log.AtStep(6), std::vector<std::string>{"stay Volume"});
    EXPECT_EQ(log.entries.size(), 1u);

    int stays = 0;
    auto& counter = volume.AddComponent<StayCounter>();
    counter.stays = &stays;
    world.Step(kStep);
    EXPECT_EQ(stays, 1);
    world.Destroy(counter);
    world.StepFrames(2, kStep);
    EXPECT_EQ(stays, 1);
    EXPECT_EQ(log.entries.size(), 4u);
}

// The stay of the pair whose enter added the handler comes in the same step, as it would if
// every pair made its stays.
TEST(ContactDeliveryTest, HandlerAddedByAnEnterHearsThatStepsStay) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    auto& counter = volume.AddComponent<EnterCounter>();
    SceneObject& first = Object(world, "First", Vector3::zero);
    AddBody(first, true);
    AddSphere(first, 0.5f);
    world.StepFrames(3, kStep);  // the counter's class is now known to leave stays alone
    EXPECT_EQ(world.GetSystem<PhysicsWorld>().listeningPairCount(), 0u);

    counter.addLog = true;
    SceneObject& second = Object(world, "Second", Vector3::zero);
    AddBody(second, true);
    AddSphere(second, 0.5f);
    world.Step(kStep);
    ASSERT_NE(counter.added, nullptr);
    EXPECT_EQ(counter.added->AtStep(4), std::vector<std::string>{"stay Second"});
    world.Step(kStep);
    EXPECT_EQ(counter.added->AtStep(5), (std::vector<std::string>{"stay First", "stay Second"}));
}

TEST(ContactDeliveryTest, CollisionHandlersHearOnlyTheirHooks) {
    World world;
    SceneObject& floor = Object(world, "Floor", Vector3(0, -0.5f, 0));
    AddBox(floor, Vector3(10, 1, 10));
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& ball = Object(world, "Ball", Vector3(0, 0.5f, 0));
    AddBody(ball, false);
    AddSphere(ball, 0.5f);
    auto& hits = ball.AddComponent<HitCounter>();
    world.StepFrames(10, kStep);
    EXPECT_EQ(hits.hits, 1);
    EXPECT_EQ(floorLog.Count("hit Ball"), 1);
    EXPECT_EQ(floorLog.Count("touch Ball"), 10);
}

// Without a dynamic body the step only detects contacts; kinematic bodies still get the velocity
// of their move, and a dynamic body added later is integrated again.
TEST(ContactDeliveryTest, WorldWithoutDynamicBodiesKeepsKinematicVelocities) {
    World world;
    SceneObject& mover = Object(world, "Mover", Vector3::zero);
    auto& rb = AddBody(mover, true);
    AddSphere(mover, 0.5f);
    world.Step(kStep);
    rb.MovePosition(Vector3(0.1f, 0, 0));
    world.Step(kStep);
    EXPECT_NEAR(rb.velocity().x, 5.0f, 1e-3f);
    world.Step(kStep);
    EXPECT_EQ(rb.velocity(), Vector3::zero);

    SceneObject& ball = Object(world, "Ball", Vector3(10, 5, 0));
    auto& dynamic = AddBody(ball, false);
    AddSphere(ball, 0.5f);
    world.Step(kStep);
    EXPECT_NEAR(dynamic.velocity().y, -9.81f * kStep, 1e-3f);
}

}  // namespace

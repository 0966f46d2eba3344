/*
 * Builds small physics worlds, advances them by hand in fixed steps and checks which enter, stay
 * and exit events a trigger volume sends, to which object and in which step. ContactLog turns each
 * event into text such as "enter Walker", so object names are part of the expected values, and
 * AtStep counts from 1 at the first step of a world. Walk supplies the moving scene that runs once
 * per walker kind, while the plain tests set up overlaps that need no movement. Moving, shrinking
 * or an ignored layer pair ends an overlap with an exit event; hiding, destroying or disabling
 * ends it without one.
 */
#include <gtest/gtest.h>

#include "fixtures/PhysicsFixture.h"
#include "platform/log/LogCapture.h"

using namespace platform;
using namespace physics_test;

namespace {

// A kinematic body pushed 0.1 along +x in each physics step, as game code moving it would.
class Pusher : public Behaviour {
public:
    Vector3 stepMove{0.1f, 0, 0};
    // Moves the transform directly, once per physics step. The expected steps count on this move
    // being seen by the contact check of the same step: after move 16, x is -3.05 + 1.6 = -1.45,
    // and the enter event is due in step 16.
    void FixedUpdate() override { transform().SetPosition(transform().position() + stepMove); }
};

// Throws from the enter hook only, to show that one failing handler does not keep the others from
// being called.
class Thrower : public Behaviour, public ITriggerHandler {
public:
    void OnTriggerEnter(Collider&) override { throw std::runtime_error("boom"); }
};

enum class WalkerKind { Motor, KinematicBody };

// Also supplies the suffix of the generated test names, so the strings must stay unique and use
// only characters that GoogleTest accepts there.
const char* NameOf(WalkerKind kind) { return kind == WalkerKind::Motor ? "Motor" : "KinematicBody"; }
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WalkerKind; a failure then shows the name instead of a number.
void PrintTo(WalkerKind kind, std::ostream* out) { *out << NameOf(kind); }

// A 2 x 2 x 2 trigger volume at the origin and a walker of radius 0.5 starting at x = -3.05,
// moving 0.1 per step: it overlaps the volume while |x| < 1.5, in steps 16 to 45.
struct Walk {
    World world;
    // These pointers own nothing. They refer to objects and components created through the world,
    // so they are of use only while those still exist.
    SceneObject* volume = nullptr;
    SceneObject* walker = nullptr;
    ContactLog* volumeLog = nullptr;
    ContactLog* walkerLog = nullptr;

    explicit Walk(WalkerKind kind) {
        volume = &Object(world, "Volume", Vector3::zero);
        AddBox(*volume, Vector3(2, 2, 2), true);
        volumeLog = &volume->AddComponent<ContactLog>();
        walker = &Object(world, "Walker", Vector3(-3.05f, 0, 0));
        // The motor gets neither a body nor a collider here, as it must be noticed by triggers on
        // its own. Speed 5 matches the 0.1 of Pusher when a step lasts 0.02, and with gravity off
        // the walker stays at y = 0.
        if (kind == WalkerKind::Motor) {
            auto& motor = walker->AddComponent<CharacterMotor>();
            motor.useGravity = false;
            motor.direction = Vector3::right;
            motor.speed = 5.0f;
            motor.faceDirection = false;
        } else {
            AddBody(*walker, true);
            AddSphere(*walker, 0.5f);
            walker->AddComponent<Pusher>();
        }
        walkerLog = &walker->AddComponent<ContactLog>();
    }
};

class TriggerWalkTest : public ::testing::TestWithParam<WalkerKind> {};

TEST_P(TriggerWalkTest, EnterOnceStayEveryStepExitOnce) {
    Walk walk(GetParam());
    // Sixty steps carry the walker to x = 2.95, well past the exit. The start at -3.05 keeps
    // positions 0.05 away from the limit of 1.5 (-1.55 then -1.45, 1.45 then 1.55), so rounding
    // cannot shift an event by a step.
    walk.world.StepFrames(60, kStep);

    for (ContactLog* log : {walk.volumeLog, walk.walkerLog}) {
        std::string other = log == walk.volumeLog ? "Walker" : "Volume";
        EXPECT_EQ(log->Count("enter " + other), 1);
        // Steps 16 to 45 inclusive make 30 stays. The step that enters also counts as a stay, but
        // the step that exits does not.
        EXPECT_EQ(log->Count("stay " + other), 30);
        EXPECT_EQ(log->Count("exit " + other), 1);
        EXPECT_EQ(log->AtStep(15), std::vector<std::string>{});
        EXPECT_EQ(log->AtStep(16), (std::vector<std::string>{"enter " + other, "stay " + other}));
        EXPECT_EQ(log->AtStep(45), std::vector<std::string>{"stay " + other});
        EXPECT_EQ(log->AtStep(46), std::vector<std::string>{"exit " + other});
    }
}

TEST_P(TriggerWalkTest, HiddenWalkerLeavesSilentlyAndEntersAgainWhenShown) {
    Walk walk(GetParam());
    walk.world.StepFrames(20, kStep);
    // Step 20 leaves the walker at x = -1.05, inside the volume. Hiding it must also drop the
    // remembered contact, since otherwise step 26 would give only a stay instead of a second
    // enter.
    walk.walker->SetActive(false);
    walk.world.StepFrames(5, kStep);
    EXPECT_EQ(walk.volumeLog->Count("exit Walker"), 0);
    EXPECT_TRUE(walk.volumeLog->AtStep(21).empty());

    walk.walker->SetActive(true);
    walk.world.Step(kStep);
    EXPECT_EQ(walk.volumeLog->Count("enter Walker"), 2);
    EXPECT_EQ(walk.volumeLog->AtStep(26), (std::vector<std::string>{"enter Walker", "stay Walker"}));
}

TEST_P(TriggerWalkTest, DestroyedWalkerLeavesSilently) {
    Walk walk(GetParam());
    walk.world.StepFrames(20, kStep);
    // Only the log of the volume is read from here on, because the log of the walker goes with its
    // object. The five stays come from steps 16 to 20.
    walk.world.Destroy(*walk.walker);
    walk.world.StepFrames(5, kStep);
    EXPECT_EQ(walk.volumeLog->Count("enter Walker"), 1);
    EXPECT_EQ(walk.volumeLog->Count("stay Walker"), 5);
    EXPECT_EQ(walk.volumeLog->Count("exit Walker"), 0);
}

INSTANTIATE_TEST_SUITE_P(Walkers, TriggerWalkTest, ::testing::Values(WalkerKind::Motor, WalkerKind::KinematicBody),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

// Both spheres lie wholly inside the volume, which reaches 2 from its centre. The full list is
// compared, so the order counts: the enter and stay of one collider come together before those of
// the next.
TEST(TriggerContactTest, TwoCollidersStayAtOnce) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(4, 4, 4), true);
    auto& log = volume.AddComponent<ContactLog>();
    for (const char* name : {"A", "B"}) {
        SceneObject& o = Object(world, name, Vector3(name[0] == 'A' ? -1.0f : 1.0f, 0, 0));
        AddBody(o, true);
        AddSphere(o, 0.5f);
    }
    world.StepFrames(3, kStep);
    EXPECT_EQ(log.AtStep(1), (std::vector<std::string>{"enter A", "stay A", "enter B", "stay B"}));
    EXPECT_EQ(log.AtStep(3), (std::vector<std::string>{"stay A", "stay B"}));
}

// Body has no collider itself and hears the contact only through its child. The sphere covers x
// from 0.3 to 0.7, inside the volume edge at 1, and both logs name the volume as the other side.
TEST(TriggerContactTest, ColliderOnAChildReportsToItsObjectAndToTheBodyObject) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    auto& bodyLog = body.AddComponent<ContactLog>();
    SceneObject& hand = Object(world, "Hand", Vector3(0.5f, 0, 0), &body);
    AddSphere(hand, 0.2f);
    auto& handLog = hand.AddComponent<ContactLog>();
    world.Step(kStep);
    EXPECT_EQ(handLog.AtStep(1), (std::vector<std::string>{"enter Volume", "stay Volume"}));
    EXPECT_EQ(bodyLog.AtStep(1), (std::vector<std::string>{"enter Volume", "stay Volume"}));
}

TEST(TriggerContactTest, ChildOfAMotorCountsAsABody) {
    World world;
    SceneObject& tile = Object(world, "Tile", Vector3(0, 0, 0));
    AddBox(tile, Vector3(1, 1, 1), true);
    auto& tileLog = tile.AddComponent<ContactLog>();
    SceneObject& player = Object(world, "Player", Vector3(-5, 0, 0));
    auto& motor = player.AddComponent<CharacterMotor>();
    motor.useGravity = false;
    // The position has to be taken in world space although a parent is given. Relative to the
    // player the saw would sit at x = -5, far from the tile, which reaches only 0.5 from the
    // origin.
    SceneObject& saw = Object(world, "Saw", Vector3::zero, &player);
    AddBox(saw, Vector3(0.5f, 0.5f, 0.5f));
    world.Step(kStep);
    EXPECT_EQ(tileLog.AtStep(1), (std::vector<std::string>{"enter Saw", "stay Saw"}));
}

// Overlap alone is not enough: a solid collider and a second trigger both sit inside the volume,
// yet without a body or motor on either side nothing is reported.
TEST(TriggerContactTest, NoEventsWithoutABodyOnEitherSide) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& wall = Object(world, "Wall", Vector3::zero);
    AddBox(wall, Vector3(1, 1, 1));
    SceneObject& other = Object(world, "OtherTrigger", Vector3::zero);
    AddBox(other, Vector3(1, 1, 1), true);
    world.StepFrames(3, kStep);
    EXPECT_TRUE(log.entries.empty());
}

TEST(TriggerContactTest, IgnoredLayerPairGivesNoEventsAndEndsWithExitWhenSwitchedOff) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    volume.SetLayer(8);
    AddBox(volume, Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& body = Object(world, "Body", Vector3::zero);
    body.SetLayer(9);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.StepFrames(2, kStep);
    EXPECT_EQ(log.Count("enter Body"), 1);

    // Nothing moves in this test, so the layer setting alone ends and restarts the contact. The
    // pair is set as (8, 9) and read as (9, 8), since the order of the layers must not matter.
    Physics::IgnoreLayerCollision(8, 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    world.StepFrames(2, kStep);
    EXPECT_EQ(log.AtStep(3), std::vector<std::string>{"exit Body"});
    EXPECT_TRUE(log.AtStep(4).empty());

    Physics::IgnoreLayerCollision(8, 9, false);
    world.Step(kStep);
    EXPECT_EQ(log.AtStep(5), (std::vector<std::string>{"enter Body", "stay Body"}));
}

TEST(TriggerContactTest, TriggerSwitchedOnAtRunTimeStartsReporting) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    auto& box = AddBox(volume, Vector3(2, 2, 2), false);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.StepFrames(2, kStep);
    EXPECT_TRUE(log.entries.empty());
    // The overlap has existed since step 1, but contacts with a solid box are not trigger events.
    // The first step after the switch therefore reports a fresh enter.
    box.isTrigger = true;
    world.Step(kStep);
    EXPECT_EQ(log.AtStep(3), (std::vector<std::string>{"enter Body", "stay Body"}));
}

TEST(TriggerContactTest, DisabledColliderLeavesSilently) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    auto& box = AddBox(volume, Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.Step(kStep);
    // The single stay is the one from step 1. Disabling the collider of the volume itself, not
    // that of the visitor, must be just as silent.
    box.SetEnabled(false);
    world.StepFrames(2, kStep);
    EXPECT_EQ(log.Count("exit Body"), 0);
    EXPECT_EQ(log.Count("stay Body"), 1);
}

TEST(TriggerContactTest, HookThatThrowsIsLoggedAndOthersStillRun) {
    LogCapture capture;
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    // Added ahead of the log, so that a dispatcher going through components in the order they were
    // added meets the exception first.
    volume.AddComponent<Thrower>();
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.Step(kStep);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(log.Count("enter Body"), 1);
}

TEST(TriggerContactTest, DisabledBehaviourStillHearsContacts) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    AddBox(volume, Vector3(2, 2, 2), true);
    auto& log = volume.AddComponent<ContactLog>();
    // Disabling a behaviour does not unsubscribe it from contacts, unlike disabling the collider
    // or hiding the object.
    log.SetEnabled(false);
    SceneObject& body = Object(world, "Body", Vector3::zero);
    AddBody(body, true);
    AddSphere(body, 0.5f);
    world.Step(kStep);
    EXPECT_EQ(log.Count("enter Body"), 1);
}

TEST(TriggerContactTest, ShrinkingTheVolumeEndsTheOverlap) {
    World world;
    SceneObject& volume = Object(world, "Volume", Vector3::zero);
    auto& box = AddBox(volume, Vector3(4, 4, 4), true);
    auto& log = volume.AddComponent<ContactLog>();
    SceneObject& body = Object(world, "Body", Vector3(1.5f, 0, 0));
    AddBody(body, true);
    AddSphere(body, 0.25f);
    world.Step(kStep);
    // The sphere covers x from 1.25 to 1.75, inside the old half size of 2 but clear of the new
    // 0.5. The size must be read again in the next step, though neither transform has changed.
    box.size = Vector3(1, 1, 1);
    world.Step(kStep);
    EXPECT_EQ(log.AtStep(2), std::vector<std::string>{"exit Body"});
}

}  // namespace

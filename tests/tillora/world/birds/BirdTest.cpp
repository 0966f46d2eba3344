/*
 * Follows a bird through landing, perching, alarm, take-off, death and pause on the simulated
 * pasture, checking its state, the model it shows and its colliders. Each test starts a World and
 * adds a bird with BirdAt. A new bird begins by flying down, so tests that need it on the ground
 * call Perch before anything else. After that they either let time run or call DetectThreat,
 * FlyAway or Kill directly to force the next change of state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/world/birds/Bird.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// A player whose position is that of its scene object, so a test can move it closer to the bird
// between two checks.
class ScenePlayer : public platform::Behaviour, public fixtures::FakePlayerCharacter {
public:
    explicit ScenePlayer(int id) : FakePlayerCharacter(id) {}
    Vector3 Position() const override { return transform().position(); }
};

ScenePlayer& PlayerAt(PastureWorld& w, Vector3 pos) {
    platform::SceneObject& o = w.g.world.CreateObject("Player");
    o.transform().SetPosition(pos);
    return o.AddComponent<ScenePlayer>(0);
}

// Adds a child object with its own animator, so the model moves with the body. The controller
// declares the Death trigger, which the death test later reads back from the sitting model.
platform::Animator& Model(PastureWorld& w, platform::SceneObject& parent, const std::string& name) {
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->parameters.push_back({"Death", platform::AnimatorControllerParameterType::Trigger});
    platform::Animator& a = w.g.world.CreateObject(name, &parent).AddComponent<platform::Animator>();
    a.SetRuntimeAnimatorController(controller);
    return a;
}

// A bird on the pasture's body template, flying straight and fast, with no gravity.
Bird& BirdAt(PastureWorld& w, Vector3 pos) {
    Character* body = Character::Create(*w.goat, pos, platform::Quaternion::identity);
    body->fall_speed = 0;
    body->avoid_obstacles = false;
    body->move_speed = 8;
    // Keeps the body in the scene for 60 s after death, well beyond the 3 s during which the death
    // test watches it.
    body->GetDestructible()->destroy_delay = 60;
    platform::Animator& sit = Model(w, body->gameObject(), "Sit");
    platform::Animator& fly = Model(w, body->gameObject(), "Fly");
    // The component is added first and given its two models by hand, before the world takes
    // another step.
    Bird& b = body->gameObject().AddComponent<Bird>();
    b.sit_model = &sit;
    b.fly_model = &fly;
    return b;
}

// True only if the list has entries and none of its live colliders is disabled. An empty list
// counts as off, so a bird that gathered no colliders cannot pass as having them on. One disabled
// collider is enough for false.
bool CollidersOn(const Bird& b) {
    for (const auto& c : b.colliders) {
        if (c && !c->enabled()) return false;
    }
    return !b.colliders.empty();
}

struct World {
    PastureWorld w;
    World() {
        // A fixed seed set before the start gives the same random draws in each run.
        platform::Random::InitState(7);
        w.Start();
    }
    // Brings the bird down from its first flight and leaves it perched and settled (the body
    // coasts a little past its landing point), its sit timer at 0.
    void Perch(Bird& b) {
        // The assertion needs a function that returns void, and on failure it leaves only this
        // helper.
        ASSERT_TRUE(w.RunUntil(10, [&] { return b.state == BirdState::Sit; }));
        const float sit = b.sit_duration;
        // Half a second of settling would use up much of a short sit time, such as the 1 s of the
        // death test, so the limit is raised meanwhile. The old limit and a zero timer then make
        // the test's own sit time count from here.
        b.sit_duration = 1000;
        w.RunUntil(0.5f, [] { return false; });
        b.sit_duration = sit;
        b.state_timer = 0;
    }
};

TEST(BirdFlight, ItFirstComesDownOnGroundNearHomeWithItsCollidersOff) {
    World t;
    Bird& b = BirdAt(t.w, {2, 3, 1});
    // Around home at (2, 3, 1) this allows landing points with x from -2 to 6 and z from -3 to 5,
    // each axis checked separately below.
    b.wander_radius = 4;
    t.w.g.world.Step(1.0f / 30);
    ASSERT_EQ(b.state, BirdState::FlyDown);
    EXPECT_TRUE(b.IsFlyModelShown());
    EXPECT_FALSE(b.IsSitModelShown());
    EXPECT_FALSE(CollidersOn(b)) << "it cannot be clicked or hit in the air";
    EXPECT_NEAR(b.target_pos.y, 0, 0.01f) << "the ground under the candidate";
    EXPECT_LE(std::abs(b.target_pos.x - 2), 4);
    EXPECT_LE(std::abs(b.target_pos.z - 1), 4);

    t.Perch(b);
    EXPECT_TRUE(b.IsSitModelShown());
    EXPECT_FALSE(b.IsFlyModelShown());
    EXPECT_TRUE(CollidersOn(b));
    EXPECT_LT(Vector3::Distance(b.transform().position(), b.target_pos), 0.31f);
}

TEST(BirdFlight, WithoutGroundItStaysPerchedWhereItWasPlaced) {
    World t;
    Bird& b = BirdAt(t.w, {100, 3, 100});   // far off the pasture
    // A small radius keeps every candidate near (100, 100), so none can fall back onto the
    // pasture.
    b.wander_radius = 1;
    t.w.RunUntil(1, [] { return false; });
    EXPECT_EQ(b.state, BirdState::Sit);
    EXPECT_EQ(b.transform().position(), Vector3(100, 3, 100));
}

TEST(BirdFlight, TakeOffRisesTwentyAboveHomeAndOutOfSightThenLandsNearHomeAgain) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    b.wander_radius = 5;
    // Together with the waits below: the fly model has to vanish before the flight is over, so the
    // bird is still in the Fly state when it is hidden.
    b.fly_duration = 3;
    t.Perch(b);
    // Flights and landings stay in their squares, over many draws.
    for (int i = 0; i < 20; ++i) {
        Vector3 fly;
        // The square is centred on the point passed in, but the height is taken from home. With
        // home at y 0 the result is 20, not 27, although the centre lies at y 7.
        ASSERT_TRUE(b.FindFlyPosition({3, 7, -2}, 5, fly));
        EXPECT_FLOAT_EQ(fly.y, b.start_pos.y + 20);
        EXPECT_LE(std::abs(fly.x - 3), 5);
        EXPECT_LE(std::abs(fly.z + 2), 5);
    }

    // Saved before take-off, because the flight's square lies around the place the bird leaves,
    // while the landing below is measured from start_pos.
    const Vector3 from = b.transform().position();
    b.FlyAway();
    EXPECT_EQ(b.state, BirdState::Fly);
    EXPECT_FLOAT_EQ(b.target_pos.y, b.start_pos.y + 20);
    EXPECT_LE(std::abs(b.target_pos.x - from.x), 5);
    EXPECT_LE(std::abs(b.target_pos.z - from.z), 5);
    EXPECT_FALSE(CollidersOn(b));
    EXPECT_TRUE(b.IsFlyModelShown());

    ASSERT_TRUE(t.w.RunUntil(3, [&] { return !b.IsFlyModelShown(); })) << "hidden once high up";
    EXPECT_EQ(b.state, BirdState::Fly);
    EXPECT_FALSE(b.IsSitModelShown());
    ASSERT_TRUE(t.w.RunUntil(3, [&] { return b.state == BirdState::FlyDown; }));
    EXPECT_TRUE(b.IsFlyModelShown()) << "seen again on the way down";
    EXPECT_LE(std::abs(b.target_pos.x - b.start_pos.x), 5);
    EXPECT_LE(std::abs(b.target_pos.z - b.start_pos.z), 5);
    // Coming down about 20 units at speed 8 takes some 2.5 s, so 6 s leaves room for a slanted
    // path.
    ASSERT_TRUE(t.w.RunUntil(6, [&] { return b.state == BirdState::Sit; }));
    EXPECT_TRUE(CollidersOn(b));
}

TEST(BirdFlight, ItLeavesByItselfOnceItHasSatLongEnough) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    b.sit_duration = 2;
    t.Perch(b);
    // Perch left the timer at 0, so 1.9 s is just short of the 2 s limit and the next 0.2 s cross
    // it.
    t.w.RunUntil(1.9f, [] { return false; });
    EXPECT_EQ(b.state, BirdState::Sit);
    EXPECT_TRUE(t.w.RunUntil(0.2f, [&] { return b.state == BirdState::Fly; }));
}

struct PlayerCase {
    std::string name;
    Vector3 offset;   // from the perched bird
    bool alerted;
};

// GoogleTest finds this by overload and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const PlayerCase& c, std::ostream* os) { *os << c.name; }

class BirdAlert : public testing::TestWithParam<PlayerCase> {};

TEST_P(BirdAlert, APlayerWithinRangeAlertsItAndItTakesOffAfterItsReactionTime) {
    const PlayerCase& c = GetParam();
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    t.Perch(b);
    // Makes the bird face along positive z, so that the offsets (0, 0, 4) and (0, 0, -4) really
    // lie ahead of it and behind it.
    b.transform().SetRotation(platform::Quaternion::identity);
    PlayerAt(t.w, b.transform().position() + c.offset);
    // Threats are looked for on a slow tick and not in each frame, so the wait has to be long
    // enough to include one.
    const bool alerted = t.w.RunUntil(0.7f, [&] { return b.state == BirdState::Alerted; });
    ASSERT_EQ(alerted, c.alerted) << "the next slow tick decides " << b.transform().position() << " " << b.update_timer << " " << static_cast<int>(b.state) << " fwd " << b.transform().forward();
    if (!alerted) {
        EXPECT_EQ(b.state, BirdState::Sit);
        return;
    }
    EXPECT_EQ(b.target_pos, b.transform().position()) << "it stops where it stands";
    int frames = 0;
    ASSERT_TRUE(t.w.RunUntil(1, [&] {
        ++frames;
        return b.state == BirdState::Fly;
    }));
    // The condition is counted once per frame of 1/30 s. A reaction time of 0.2 s is 6 frames, and
    // the tolerance accepts 5 to 7.
    EXPECT_NEAR(frames / 30.0f, 0.2f, 0.04f);
}

// The player behind is noticed as well, so without a narrowed angle only the distance decides: 4
// units are near enough, 6 are not.
INSTANTIATE_TEST_SUITE_P(Cases, BirdAlert,
                         testing::Values(PlayerCase{"FourUnitsAhead", {0, 0, 4}, true},
                                         PlayerCase{"FourUnitsBehind", {0, 0, -4}, true},
                                         PlayerCase{"SixUnitsAway", {6, 0, 0}, false}),
                         [](const testing::TestParamInfo<PlayerCase>& i) { return i.param.name; });

TEST(BirdAlert, ANarrowConeMissesAPlayerBehindUnlessVeryClose) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    // A player straight behind is 180 degrees off the bird's heading and well outside this cone.
    // At 3 units it goes unseen, but at 0.8 it is noticed whatever the angle.
    b.detect_angle = 90;
    t.Perch(b);
    b.transform().SetRotation(platform::Quaternion::identity);
    const Vector3 at = b.transform().position();
    ScenePlayer& p = PlayerAt(t.w, at + Vector3{0, 0, -3});
    // Called directly, so the result does not depend on when the next slow tick falls.
    b.DetectThreat();
    EXPECT_EQ(b.state, BirdState::Sit);
    p.transform().SetPosition(at + Vector3{0, 0, -0.8f});
    b.DetectThreat();
    EXPECT_EQ(b.state, BirdState::Alerted);
}

struct CreatureCase {
    std::string name;
    bool attack_enabled;
    bool same_team;
    bool alerted;
};

void PrintTo(const CreatureCase& c, std::ostream* os) { *os << c.name; }

class BirdCreature : public testing::TestWithParam<CreatureCase> {};

TEST_P(BirdCreature, OnlyACreatureThatMayStrikeFromAnotherTeamAlertsIt) {
    const CreatureCase& c = GetParam();
    World t;
    auto birds = std::make_shared<GroupData>();
    auto foxes = std::make_shared<GroupData>();
    Bird& b = BirdAt(t.w, {0, 0, 0});
    b.destruct->team_group = birds;
    t.Perch(b);
    Character* fox = Character::Create(*t.w.goat, b.transform().position() + Vector3{0, 0, -3}, platform::Quaternion::identity);
    fox->attack_enabled = c.attack_enabled;
    // Both groups are set explicitly, so the fox is either in the bird's own group or in a
    // different one, never without a team.
    fox->GetDestructible()->team_group = c.same_team ? birds : foxes;
    t.w.g.world.Step(1.0f / 30);
    b.DetectThreat();
    EXPECT_EQ(b.state == BirdState::Alerted, c.alerted);
}

// Each quiet case differs from the hostile striker in one condition only, which shows that either
// condition alone prevents the alarm.
INSTANTIATE_TEST_SUITE_P(Cases, BirdCreature,
                         testing::Values(CreatureCase{"HostileStriker", true, false, true},
                                         CreatureCase{"HostileThatCannotStrike", false, false, false},
                                         CreatureCase{"StrikerOfItsOwnTeam", true, true, false}),
                         [](const testing::TestParamInfo<CreatureCase>& i) { return i.param.name; });

TEST(BirdAlert, InTheAirItNoticesNothing) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    t.Perch(b);
    b.FlyAway();
    // At no distance at all the player would alarm a perched bird, so only being in flight can
    // explain the lack of a reaction.
    PlayerAt(t.w, b.transform().position());
    t.w.RunUntil(1, [] { return false; });
    EXPECT_EQ(b.state, BirdState::Fly);
}

TEST(BirdDeath, KilledOnTheGroundItPlaysDeathOnItsSitModelAndNeverMovesAgain) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    // Shorter than the 3 s that run after the kill, so a bird whose sit timer still counted would
    // take off during the test.
    b.sit_duration = 1;
    t.Perch(b);
    b.destruct->Kill();
    EXPECT_EQ(b.state, BirdState::Dead);
    EXPECT_TRUE(b.IsSitModelShown());
    EXPECT_FALSE(b.IsFlyModelShown());
    EXPECT_TRUE(b.sit_model->GetBool("Death"));
    const Vector3 at = b.transform().position();
    PlayerAt(t.w, at + Vector3{0, 0, 2});
    t.w.RunUntil(3, [] { return false; });
    EXPECT_EQ(b.state, BirdState::Dead) << "neither a player nor its sit time moves it";
    EXPECT_LT(Vector3::Distance(b.transform().position(), at), 0.01f);
}

TEST(BirdPause, NothingRunsWhileTheGameIsPaused) {
    World t;
    Bird& b = BirdAt(t.w, {0, 0, 0});
    b.sit_duration = 1;
    t.Perch(b);
    t.w.g.Game().Pause();
    PlayerAt(t.w, b.transform().position() + Vector3{0, 0, 2});
    t.w.RunUntil(2, [] { return false; });
    EXPECT_EQ(b.state, BirdState::Sit);
    // The timer was 0 after Perch and has to be 0 still, so the pause stops the count itself and
    // not just the change of state.
    EXPECT_FLOAT_EQ(b.state_timer, 0);
    t.w.g.Game().Unpause();
    // Either the player 2 units away or the sit time of 1 s may end the perch now, so any state
    // other than Sit will do.
    EXPECT_TRUE(t.w.RunUntil(1, [&] { return b.state != BirdState::Sit; }));
}

}  // namespace
}  // namespace Tillora

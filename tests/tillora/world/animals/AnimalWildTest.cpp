/*
 * Puts a goat with a chosen temperament near players, other creatures or lures and follows its
 * state as time runs. Sight and lure tests call the search directly and need no time; the others
 * let the world run until a state is reached or the time is up. An animal that sees a threat goes
 * from wandering through a short alert to fleeing or attacking, while a hit or an order changes
 * its state at once. Lures take effect through the choice of each wander target, steered by an
 * interest value that falls from one choice to the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/SceneObject.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/world/animals/AnimalWild.h"
#include "tillora/world/animals/Lure.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// A player standing in the scene: the animals flee from and chase its object.
class ScenePlayer : public platform::Behaviour, public fixtures::FakePlayerCharacter {
public:
    explicit ScenePlayer(int id) : FakePlayerCharacter(id) {}
    // Follows the scene object, so moving the transform in a test also moves the player that the
    // animals measure against.
    Vector3 Position() const override { return transform().position(); }
};

ScenePlayer& PlayerAt(PastureWorld& w, Vector3 pos, int id = 0) {
    platform::SceneObject& o = w.g.world.CreateObject("Player");
    o.transform().SetPosition(pos);
    return o.AddComponent<ScenePlayer>(id);
}

// A goat facing +z with a wild mind; it stands still unless told to wander.
AnimalWild& Wild(PastureWorld& w, Vector3 pos, AnimalBehavior behavior, WanderBehavior wander = WanderBehavior::None) {
    Character* goat = Character::Create(*w.goat, pos, platform::Quaternion::identity);
    // The mind is added to a finished character, and its settings are written before the next
    // step, so it never acts on the defaults.
    AnimalWild& a = goat->gameObject().AddComponent<AnimalWild>();
    a.behavior = behavior;
    a.wander = wander;
    goat->transform().SetRotation(platform::Quaternion::identity);   // its creation drew a random heading
    return a;
}

Lure& LureAt(PastureWorld& w, Vector3 pos, float range) {
    platform::SceneObject& o = w.g.world.CreateObject("Salt lick");
    o.transform().SetPosition(pos);
    Lure& l = o.AddComponent<Lure>();
    l.range = range;
    return l;
}

float Flat(Vector3 a, Vector3 b) {
    // Both are copies, so clearing the height leaves the caller's vectors alone.
    a.y = b.y = 0;
    return Vector3::Distance(a, b);
}

struct SightCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores.
    std::string name;
    float detect_angle;
    Vector3 player;   // the animal stands at the origin facing +z
    bool seen;
};

void PrintTo(const SightCase& c, std::ostream* os) { *os << c.name; }

class AnimalSight : public testing::TestWithParam<SightCase> {};

TEST_P(AnimalSight, SeesWithinItsConeOrCloseByAndWithinRange) {
    const SightCase& c = GetParam();
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Escape);
    a.detect_angle = c.detect_angle;
    ScenePlayer& p = PlayerAt(w, c.player);
    // Called directly and without a step, so the result depends on place and angle alone, not on
    // when the animal next looks around.
    a.DetectThreat(a.detect_range);
    EXPECT_EQ(a.GetTarget() == &p.gameObject(), c.seen);
}

// The angle is the whole cone, half to each side. The player at (3, 0, 2) is about 56 degrees off
// the heading: outside the 45 of a 90 degree cone, though within 90. Straight behind is 180
// degrees off, just what a full circle must still include. At 0.8 the player is noticed at any
// angle, and 4.9 and 5.1 lie on both sides of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnimalSight,
    testing::Values(SightCase{"Cone90Ahead", 90, {0, 0, 3}, true},
                    SightCase{"Cone90Behind", 90, {0, 0, -3}, false},
                    SightCase{"Cone90BesideOutsideTheCone", 90, {3, 0, 2}, false},
                    SightCase{"Cone90CloseBehind", 90, {0, 0, -0.8f}, true},
                    SightCase{"Full360StraightBehind", 360, {0, 0, -3}, true},
                    SightCase{"Full360BehindAtTheEdge", 360, {0, 0, -4.9f}, true},
                    SightCase{"Full360BeyondRange", 360, {0, 0, -5.1f}, false}),
    [](const testing::TestParamInfo<SightCase>& i) { return i.param.name; });

// A creature that may strike and is on another team is a threat; the nearer threat wins, and a
// player met first keeps an equal distance.
TEST(AnimalWild, TheNearestSeenThreatWinsAndPlayersKeepTies) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Escape);
    Character* wolf = Character::Create(*w.goat, {0, 0, 3}, platform::Quaternion::identity);
    // Both bodies come from the same goat data; a new group that the first does not share makes
    // this one a threat.
    wolf->GetDestructible()->team_group = std::make_shared<GroupData>();
    ScenePlayer& p = PlayerAt(w, {0, 0, 4});
    a.DetectThreat(a.detect_range);
    EXPECT_EQ(a.GetTarget(), &wolf->gameObject()) << "the creature is nearer";

    // The creature is the target at this moment, so the player wins by the order of the search and
    // not by being kept.
    p.transform().SetPosition({0, 0, 3});
    a.DetectThreat(a.detect_range);
    EXPECT_EQ(a.GetTarget(), &p.gameObject()) << "at equal distance the player, met first, stays";
}

TEST(AnimalWild, FleesAPlayerInItsConeAfterItsReaction) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Escape);
    a.detect_angle = 90;
    ScenePlayer& p = PlayerAt(w, {0, 0, 3});
    ASSERT_TRUE(w.RunUntil(1.5f, [&] { return a.state == AnimalState::Alerted; }));
    ASSERT_TRUE(w.RunUntil(1, [&] { return a.state == AnimalState::Escape; }));
    // It fled by itself; the flag is set only for ordered actions such as AttackTarget.
    EXPECT_FALSE(a.force_action);
    // A condition that is never true simply lets the full time pass.
    w.RunUntil(2, [] { return false; });
    const Vector3 pos = a.transform().position();
    EXPECT_GT(Flat(pos, p.Position()), 5) << "it ran away from the player";
    // The player stands on the +z side, so a flight leads to negative z.
    EXPECT_LT(pos.z, -1);
    EXPECT_TRUE(a.IsRunning());
    EXPECT_FLOAT_EQ(a.character->move_speed, a.run_speed);
}

TEST(AnimalWild, APlayerBehindItsNarrowConeGoesUnnoticed) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Escape);
    a.detect_angle = 90;
    // Within range but directly behind, and too far away to be noticed without being seen.
    PlayerAt(w, {0, 0, -3});
    w.RunUntil(3, [] { return false; });
    EXPECT_EQ(a.state, AnimalState::Wander);
}

TEST(AnimalWild, AnAggressiveAnimalChargesTheSeenPlayer) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Aggressive);
    ScenePlayer& p = PlayerAt(w, {0, 0, 4});
    ASSERT_TRUE(w.RunUntil(2.5f, [&] { return a.state == AnimalState::Attack; }));
    EXPECT_EQ(a.character->GetAttackPlayer(), &p);
    // It starts 4 units away, so it has to walk up to the player before it can strike.
    ASSERT_TRUE(w.RunUntil(2, [&] { return a.character->IsAttacking(); })) << "it closed in to strike";
    EXPECT_LT(Flat(a.transform().position(), p.Position()), 2);
}

// A gentle animal leaves a passer-by alone, flees once hit, and a second hit soon after changes nothing.
TEST(AnimalWild, APassiveAnimalFleesOnlyWhenHurtAndOncePerBurst) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::PassiveEscape);
    ScenePlayer& p = PlayerAt(w, {0, 0, 2});
    // The player stands in front and only 2 units away, so it is the temperament that keeps the
    // animal calm.
    w.RunUntil(2, [] { return false; });
    ASSERT_EQ(a.state, AnimalState::Wander);

    a.destruct->TakeDamage(p, 1);
    EXPECT_EQ(a.state, AnimalState::Escape) << "at once, without the alerted pause";
    // Gives the timer time to move away from its start; right after the first hit a restart could
    // not be told apart.
    w.RunUntil(0.5f, [] { return false; });
    const float timer = a.state_timer;
    a.destruct->TakeDamage(p, 1);
    EXPECT_EQ(a.state, AnimalState::Escape);
    EXPECT_FLOAT_EQ(a.state_timer, timer) << "the second hit did not restart the flight";
}

TEST(AnimalWild, OrderedAttacksAreNotGivenUpUntilStopped) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::Aggressive);
    a.action_duration = 0.5f;
    ScenePlayer& p = PlayerAt(w, {0, 0, 12});   // beyond detect_range
    a.AttackTarget(&p);
    EXPECT_EQ(a.state, AnimalState::Attack);
    EXPECT_TRUE(a.force_action);
    // Four times the action duration, with the target out of sight: either would be a reason to
    // give up an attack that was not ordered.
    w.RunUntil(2, [] { return false; });
    EXPECT_EQ(a.state, AnimalState::Attack) << "far target, past the duration, still ordered";

    a.StopAction();
    EXPECT_EQ(a.state, AnimalState::Wander);
    EXPECT_FALSE(a.force_action);
    EXPECT_EQ(a.GetTarget(), nullptr);
}

// Past its action time an aggressive animal gives up a far target; a very aggressive one chases on.
TEST(AnimalWild, AnUnorderedAttackIsGivenUpWhenTheTargetIsFarUnlessVeryAggressive) {
    for (AnimalBehavior behavior : {AnimalBehavior::Aggressive, AnimalBehavior::VeryAggressive}) {
        PastureWorld w;
        w.Start();
        AnimalWild& a = Wild(w, {0, 0, 0}, behavior);
        a.action_duration = 0.5f;
        ScenePlayer& p = PlayerAt(w, {0, 0, 3});
        ASSERT_TRUE(w.RunUntil(2.5f, [&] { return a.state == AnimalState::Attack; }));
        // Moved only once the attack has begun, since the animal would not have noticed a player
        // this far away.
        p.transform().SetPosition({0, 0, 18});
        const bool gave_up = w.RunUntil(1.5f, [&] { return a.state == AnimalState::Wander; });
        EXPECT_EQ(gave_up, behavior == AnimalBehavior::Aggressive) << static_cast<int>(behavior);
        // Giving up also drops the target; a chase that goes on keeps it.
        EXPECT_EQ(a.GetTarget() == nullptr, gave_up);
    }
}

TEST(AnimalWild, WithoutATemperamentItNeverMoves) {
    PastureWorld w;
    w.Start();
    // Everything else invites it to move: a wide wander, a short interval that passes six times in
    // three seconds, and a player in plain view.
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::None, WanderBehavior::WanderFar);
    a.wander_interval = 0.5f;
    PlayerAt(w, {0, 0, 2});
    w.RunUntil(3, [] { return false; });
    EXPECT_LT(Vector3::Distance(a.transform().position(), {0, 0, 0}), 0.01f);
}

// Each wander step with a lure in reach aims round a point on the way to it: halfway while the
// interest is high, then the lure itself, ever closer, until the interest starts again.
TEST(Lure, EachWanderStepAimsCloserToTheLure) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::PassiveEscape);
    const Vector3 lure_pos{9, 0, 0};
    LureAt(w, lure_pos, 10);
    const Vector3 halfway{4.5f, 0, 0};
    struct Step {
        Vector3 base;
        float spread;
        float next_interest;
    };
    // Interest starts at 8 and is halved by each choice. At 8 and 4 the aim is halfway; from 2
    // down it is the lure itself. The spread equals the interest but does not fall below 1. In the
    // last row 0.25 would become 0.125, and the interest starts again at 8 instead.
    const std::vector<Step> steps{{halfway, 8, 4},  {halfway, 4, 2},      {lure_pos, 2, 1},
                                  {lure_pos, 1, 0.5f}, {lure_pos, 1, 0.25f}, {lure_pos, 1, 8}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // No time passes between the choices, so the animal stays at the origin and the halfway
        // point stays at 4.5.
        a.FindWanderTarget();
        // The target lies on a circle round the base, at exactly the spread, and not just
        // somewhere inside it.
        EXPECT_NEAR(Flat(a.wander_target, steps[i].base), steps[i].spread, 1e-4f) << "step " << i;
        EXPECT_FLOAT_EQ(a.lure_interest, steps[i].next_interest) << "step " << i;
    }
}

TEST(Lure, AWanderRangeBelowOneBoundsTheSpread) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::PassiveEscape);
    a.wander_range = 0.5f;
    LureAt(w, {4, 0, 0}, 10);
    a.FindWanderTarget();   // interest 8: halfway, spread by the range
    EXPECT_NEAR(Flat(a.wander_target, {2, 0, 0}), 0.5f, 1e-4f);
    // Here the lower limit of 1 wins over the smaller range, while the interest of 8 above was cut
    // to 0.5. So the limit applies to the interest and does not raise a small range.
    a.lure_interest = 0.5f;   // below 1: the spread is never less than 1
    a.FindWanderTarget();
    EXPECT_NEAR(Flat(a.wander_target, {4, 0, 0}), 1, 1e-4f);
}

TEST(Lure, OnlyALureWhoseRangeReachesTheAnimalDrawsIt) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::PassiveEscape);
    LureAt(w, {6, 0, 0}, 5);
    // The first lure is 6 away and reaches 5, this one is 12 away and reaches 10, so both fall
    // short of the animal.
    LureAt(w, {0, 0, 12}, 10);
    a.FindWanderTarget();
    EXPECT_FLOAT_EQ(a.lure_interest, 8) << "no lure reaches it";
    // Without a lure the target is drawn round the animal's own place, at most the wander range
    // away.
    EXPECT_LE(Flat(a.wander_target, {0, 0, 0}), a.wander_range);
    Lure& near = LureAt(w, {0, 0, -9}, 10);
    EXPECT_EQ(Lure::GetNearestInRange({0, 0, 0}), &near);
    // Here the caller's distance counts and not the lure's own range: the first lure, 6 away, lies
    // within 6.5 although it does not reach the animal.
    EXPECT_EQ(Lure::GetNearest({0, 0, 0}, 6.5f), Lure::GetAll()[0]);
}

// Over a few wander steps a lure nine units away pulls the animal to its side.
TEST(Lure, DrawsAWanderingAnimalToIt) {
    PastureWorld w;
    w.Start();
    AnimalWild& a = Wild(w, {0, 0, 0}, AnimalBehavior::PassiveEscape, WanderBehavior::WanderNear);
    a.wander_interval = 1.5f;
    const Vector3 lure_pos{9, 0, 0};
    LureAt(w, lure_pos, 10);
    // Time for about ten wander steps. The first two aim halfway, so the animal cannot be expected
    // at the lure at once.
    ASSERT_TRUE(w.RunUntil(15, [&] { return Flat(a.transform().position(), lure_pos) < 2.5f; }));
}

TEST(Lure, KillRemovesItFromTheRegistry) {
    PastureWorld w;
    w.Start();
    Lure& l = LureAt(w, {0, 0, 0}, 10);
    l.gameObject().AddComponent<Selectable>();
    // The selectable is added after the lure, so the reference is set by hand.
    l.selectable = l.GetComponent<Selectable>();
    int told = 0;
    l.selectable->onDestroy.AddListener([&told] { ++told; });
    l.Kill();
    // The object goes during this step, so l must not be used after it; only the counter and the
    // registry are read.
    w.g.world.Step(1.0f / 30);
    EXPECT_EQ(told, 1);
    EXPECT_TRUE(Lure::GetAll().empty());
}

}  // namespace
}  // namespace Tillora

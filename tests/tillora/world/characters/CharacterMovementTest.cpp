#include <gtest/gtest.h>

#include <cmath>

#include "tests/tillora/world/fixtures/PastureWorld.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

Character* Goat(PastureWorld& w, Vector3 pos, bool navmesh) {
    Character* c = Character::Create(*w.goat, pos, platform::Quaternion::identity);
    c->use_navmesh = navmesh;
    return c;
}

float Flat(const Vector3& a, const Vector3& b) { return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z}); }

TEST(CharacterMove, StopsWithinTheArrivalDistanceAndSlowsInTheLastUnit) {
    PastureWorld w;
    w.Start();
    Character* near = Goat(w, {-5, 0, 0}, false);
    Character* far = Goat(w, {5, 0, 0}, false);
    w.g.world.Step(1.0f / 30);
    near->MoveTo({-5, 0, 0.25f});
    far->MoveTo({5, 0, 3});
    w.g.world.Step(1.0f / 30);
    EXPECT_FALSE(near->IsTryMoving()) << "0.25 is within twice the moving threshold";

    // At full speed while more than a unit away, slower in the last one.
    ASSERT_TRUE(w.RunUntil(1.2f, [&] { return far->transform().position().z > 1.2f; }));
    EXPECT_NEAR(far->GetMove().magnitude(), far->move_speed, 0.15f);
    ASSERT_TRUE(w.RunUntil(3, [&] { return far->transform().position().z > 2.4f; }));
    EXPECT_LT(far->GetMove().magnitude(), 0.8f * far->move_speed);
    ASSERT_TRUE(w.RunUntil(4, [&] { return !far->IsTryMoving(); }));
    EXPECT_LT(Flat(far->transform().position(), {5, 0, 3}), 0.31f);
    EXPECT_TRUE(far->IsGrounded());
    EXPECT_NEAR(far->transform().position().y, 0, 0.05f) << "kept on the ground";
}

// A navigating character ordered in its first half second gets no path at once; it asks as soon
// as the timer allows, even toward a point in the direction of the world origin (the last
// destination it had).
TEST(CharacterNavigation, AnOrderInTheFirstHalfSecondStillGetsItsPath) {
    PastureWorld w({{{0, 0.5f, 0}, {1, 1, 12}}});   // a wall across the way
    w.Start();
    Character* goat = Goat(w, {8, 0, 0}, true);
    goat->MoveTo({-8, 0, 0});
    EXPECT_FALSE(goat->follow_path) << "too soon for a request";
    EXPECT_TRUE(goat->path_wanted);

    ASSERT_TRUE(w.RunUntil(0.7f, [&] { return goat->follow_path; })) << "asked once the timer passed 0.5 s";
    EXPECT_GE(goat->nav_paths.size(), 3u) << "a path round the wall";
    EXPECT_FALSE(goat->path_wanted);

    // A new order right after a request walks no old corners; it gets its own path in turn.
    goat->MoveTo({-8, 0, 3});
    EXPECT_FALSE(goat->follow_path);
    ASSERT_TRUE(w.RunUntil(0.7f, [&] { return goat->follow_path; }));
    EXPECT_EQ(goat->path_destination, Vector3(-8, 0, 3));
    goat->MoveTo({-8, 0, 0});
    EXPECT_TRUE(w.RunUntil(20, [&] { return !goat->IsTryMoving(); }));
    EXPECT_LT(Flat(goat->transform().position(), {-8, 0, 0}), 0.31f);
}

// Two characters cross a field of walls along their navigation paths and both arrive.
TEST(CharacterNavigation, CharactersWalkingPathsRoundObstaclesReachTheirGoals) {
    PastureWorld w({{{0, 0.5f, 0}, {1, 1, 14}}, {{-6, 0.5f, 4}, {8, 1, 1}}, {{6, 0.5f, -4}, {8, 1, 1}}});
    w.Start();
    Character* a = Goat(w, {9, 0, 2}, true);
    Character* b = Goat(w, {-9, 0, -2}, true);
    w.g.Run(0.6f, 1.0f / 30);   // past the first half second, so the orders ask at once
    const Vector3 goal_a(-7, 0, 7), goal_b(7, 0, -7);
    a->MoveTo(goal_a);
    b->MoveTo(goal_b);
    EXPECT_TRUE(a->follow_path && b->follow_path);

    float max_stuck = 0;
    const bool arrived = w.RunUntil(30, [&] {
        if (a->IsStuck() || b->IsStuck()) max_stuck += 1.0f / 30;
        return !a->IsTryMoving() && !b->IsTryMoving();
    });
    ASSERT_TRUE(arrived) << "a at " << a->transform().position() << ", b at " << b->transform().position();
    EXPECT_LT(Flat(a->transform().position(), goal_a), 0.31f);
    EXPECT_LT(Flat(b->transform().position(), goal_b), 0.31f);
    EXPECT_LT(max_stuck, 0.5f);
}

// A navigating walker whose path request failed steers round what stands in its way.
TEST(CharacterNavigation, AWalkerWhosePathFailedAvoidsObstaclesWithItsRays) {
    PastureWorld w({{{0, 0.5f, 3}, {2, 1, 0.6f}}});
    w.Start();
    Character* goat = Goat(w, {0, 0, 0}, true);
    w.g.Run(0.6f, 1.0f / 30);
    goat->MoveTo({0, 0, 30});   // off the mesh: no complete path
    ASSERT_FALSE(goat->follow_path);
    EXPECT_TRUE(w.RunUntil(8, [&] { return goat->transform().position().z > 4.5f; }))
        << "stopped at " << goat->transform().position();
}

// Far hits give no negative turning rate: the avoidance angle only closes on its goal.
TEST(CharacterAvoidance, TheAngleNeverRunsPastItsGoalOnFarHits) {
    PastureWorld w;
    w.Start();
    Character* goat = Goat(w, {0, 0, 0}, false);
    w.g.world.Step(1.0f / 30);
    goat->avoid_side = 1;
    goat->avoid_angle = 10;
    for (int i = 0; i < 60; ++i) {
        goat->is_fronted = goat->is_fronted_center = true;
        goat->is_fronted_left = goat->is_fronted_right = false;
        goat->front_dist = 1.9f * goat->GetDestructible()->hit_range;   // near the rays' end
        const float before = goat->avoid_angle;
        goat->CalculateAvoidObstacle();
        ASSERT_GE(goat->avoid_angle, before) << "step " << i;
        ASSERT_LE(goat->avoid_angle, 90);
    }
    EXPECT_FLOAT_EQ(goat->avoid_angle, 90);
}

TEST(CharacterMove, SwitchedOffByTheCullingPassItStopsAtOnce) {
    PastureWorld w;
    w.Start();
    Character* goat = Goat(w, {0, 0, 0}, false);
    goat->MoveTo({0, 0, 10});
    w.g.Run(1, 1.0f / 30);
    ASSERT_GT(goat->rigid->velocity().magnitude(), 1);
    goat->GetSelectable()->SetActive(false, false);
    EXPECT_EQ(goat->rigid->velocity(), Vector3::zero);
    const Vector3 at = goat->transform().position();
    w.g.Run(0.5f, 1.0f / 30);
    EXPECT_LT(Vector3::Distance(goat->transform().position(), at), 0.01f);
}

TEST(CharacterMove, FallsUntilItStandsAndHoversWithoutFallSpeed) {
    PastureWorld w;
    w.Start();
    Character* falling = Goat(w, {-3, 2, 0}, false);
    Character* hovering = Goat(w, {3, 2, 0}, false);
    hovering->fall_speed = 0;
    w.g.Run(1.5f, 1.0f / 30);
    EXPECT_NEAR(falling->transform().position().y, 0, 0.1f);
    EXPECT_TRUE(falling->IsGrounded());
    EXPECT_NEAR(hovering->transform().position().y, 2, 0.01f);
}

TEST(CharacterMove, EscapeRunsStraightAwayAndFollowStopsAtItsDistance) {
    PastureWorld w;
    w.Start();
    Character* runner = Goat(w, {0, 0, 0}, false);
    Character* follower = Goat(w, {-10, 0, 0}, false);
    platform::SceneObject& wolf = w.g.world.CreateObject("Wolf");
    wolf.transform().SetPosition({-2, 0, 0});
    runner->Escape(&wolf);
    runner->Escape(nullptr);   // ignored: the escape goes on
    follower->Follow(&runner->gameObject());
    w.g.Run(2, 1.0f / 30);
    EXPECT_GT(runner->transform().position().x, 3);
    EXPECT_NEAR(runner->transform().position().z, 0, 0.2f);
    runner->Stop();
    w.g.Run(8, 1.0f / 30);
    EXPECT_FALSE(follower->IsTryMoving());
    EXPECT_LT(Vector3::Distance(follower->transform().position(), runner->transform().position()), 3.5f)
        << "stopped once within its follow distance";
}

}  // namespace
}  // namespace Tillora

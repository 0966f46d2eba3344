/*
 * Flies projectiles through a physics world and checks what stops them. A projectile moves its own
 * kinematic trigger body along its direction, and touching a collider matters when a Destructible
 * belongs to it: a living target is hurt and a dead one merely ends the flight, while a melee-only
 * target and a bare wall let it pass. Without a hit it ends after its lifetime. An initial curve
 * can bend the start of the flight and holds back the fall until it is flown.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/world/traps/Projectile.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// A wall across the line of fire at x = 3, with nothing to destroy.
PastureWorld Range() { return PastureWorld({{{3, 1, 0}, {0.2f, 3, 3}}}); }

Destructible& MakeTarget(const Vector3& pos, int hp, bool melee_only) {
    platform::SceneObject& obj = platform::World::Current().CreateObject("Target");
    obj.transform().SetPosition(pos);
    obj.AddComponent<platform::BoxCollider>().size = {1, 1, 1};
    auto& d = obj.AddComponent<Destructible>();
    d.hp = hp;
    d.attack_melee_only = melee_only;
    return d;
}

// Builds the arrow as a kinematic trigger without physics gravity, so that the Projectile
// component alone decides its path and its fall. The result is a Ref because the arrow may be
// destroyed during the test, after which the Ref tests false.
platform::Ref<Projectile> Shoot(const Vector3& from, const Vector3& dir, int damage, float gravity = 0) {
    platform::SceneObject& obj = platform::World::Current().CreateObject("Arrow");
    obj.transform().SetPosition(from);
    auto& body = obj.AddComponent<platform::Rigidbody>();
    body.isKinematic = true;
    body.useGravity = false;
    auto& sphere = obj.AddComponent<platform::SphereCollider>();
    sphere.isTrigger = true;
    sphere.radius = 0.1f;
    auto& shot = obj.AddComponent<Projectile>();
    shot.dir = dir;
    shot.damage = damage;
    shot.gravity = gravity;
    return platform::Ref<Projectile>(shot);
}

TEST(ProjectileHit, PassesThroughTheWallAndHurtsTheDestructibleBehindItForItsShooter) {
    PastureWorld p = Range();
    p.Start();
    fixtures::FakePlayerCharacter hunter(0);
    Destructible& target = MakeTarget({6, 1, 0}, 5, false);
    int by_player = 0;
    // Counts a hit only if it is reported for this very player object, not just for some player.
    target.onDamagedByPlayer.AddListener([&](PlayerCharacterServices& who) { by_player += &who == &hunter; });
    platform::Ref<Projectile> shot = Shoot({0, 1, 0}, {1, 0, 0}, 3);
    shot->shooter = &hunter;

    p.g.Run(0.4f);
    ASSERT_TRUE(shot) << "the wall has no destructible";
    // Beyond the far side of the wall at x = 3, and still short of the target.
    EXPECT_GT(shot->transform().position().x, 3.2f);
    p.g.Run(0.4f);
    EXPECT_FALSE(shot) << "destroyed on the hit";
    EXPECT_EQ(target.hp, 2);
    EXPECT_EQ(by_player, 1);
}

TEST(ProjectileHit, MeleeOnlyPassesDeadStopsWithoutDamageAndAMissLivesItsDuration) {
    PastureWorld p = Range();
    p.Start();
    Destructible& melee = MakeTarget({6, 1, 0}, 5, true);
    Destructible& dead = MakeTarget({6, 1, 4}, 5, false);
    dead.dead = true;
    platform::Ref<Projectile> through = Shoot({0, 1, 0}, {1, 0, 0}, 3);
    // The second lane lies 4 units aside, far enough for the targets, one unit wide, not to get in
    // each other's way.
    platform::Ref<Projectile> stopped = Shoot({0, 1, 4}, {1, 0, 0}, 3);

    p.g.Run(1);
    EXPECT_FALSE(stopped);
    EXPECT_EQ(dead.hp, 5);
    ASSERT_TRUE(through);
    EXPECT_EQ(melee.hp, 5);
    // The target's far face is at 6 + 0.5 = 6.5, so 7 is well behind it.
    EXPECT_GT(through->transform().position().x, 7);

    p.g.Run(8.9f);
    EXPECT_TRUE(through) << "still flying at 9.9 s";
    p.g.Run(0.2f);
    EXPECT_FALSE(through) << "gone once its 10 s are over";
}

TEST(ProjectileFlight, FollowsItsCurveForTheFirstTwelveAndAHalfUnitsThenFalls) {
    PastureWorld p;
    p.Start();
    platform::Ref<Projectile> shot = Shoot({0, 20, 0}, {1, 0, 0}, 1, 0.2f);
    shot->SetInitialCurve({0, 0, 1}, 10);
    // The curved stretch is 1.25 times the given distance: 10 becomes 12.5.
    EXPECT_FLOAT_EQ(shot->curve_dist, 12.5f);
    p.g.Run(0.02f);
    const Vector3 first = shot->transform().position();
    EXPECT_NEAR(first.x, 0, 0.02f);
    // The arrow's own direction is x, yet the first step goes along z, the direction given for the
    // curve.
    EXPECT_GT(first.z, 0.15f) << "starts along the curve direction";

    // At 0.02 + 1.2 = 1.22 s the 12.5 units are not yet flown; 0.2 s later they are.
    p.g.Run(1.2f);
    EXPECT_FLOAT_EQ(shot->dir.y, 0) << "no fall during the curve";
    p.g.Run(0.2f);
    EXPECT_LT(shot->dir.y, 0) << "falls once the curve is flown";
    // Gravity changes the y part alone and the direction is not normalised again, so x keeps its
    // value of 1.
    EXPECT_FLOAT_EQ(shot->dir.x, 1);
}

}  // namespace
}  // namespace Tillora

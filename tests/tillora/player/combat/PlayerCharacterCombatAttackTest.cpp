#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "tests/tillora/player/fixtures/CombatWorld.h"
#include "tillora/core/game/TheGame.h"

namespace Tillora {
namespace {

using fixtures::CombatWorld;
using platform::Vector3;

// The time of each hit a destructible takes.
struct HitLog {
    std::vector<float> times;
    explicit HitLog(Destructible& target) {
        target.onDamaged.AddListener([this] { times.push_back(platform::Time::time()); });
    }
};

// The timing of one attack: defaults, a weapon, the weapon visual's own timing, and a slowed
// player, for whom every step lasts longer by the same factor, strikes included.
TEST(PlayerCombatTiming, WindupStrikesWindoutAndCooldownFollowWeaponVisualAndAttackMultiplier) {
    struct Case {
        std::string name;
        bool sword;
        bool visual_timing;
        float attack_mult;
        float windup, interval, windout, cooldown;
        int strikes;
    };
    const Case cases[] = {
        {"hand", false, false, 1, 0.7f, 0.01f, 0.4f, 1, 1},
        {"hand, slowed by half: every duration doubles", false, false, 0.5f, 1.4f, 0.02f, 0.8f, 2, 1},
        {"hand, multiplier 0 counts as 0.01", false, false, 0, 70, 1, 40, 100, 1},
        {"sword", true, false, 1, 0.35f, 0.2f, 0.2f, 0.5f, 3},
        {"sword with its visual's timing", true, true, 1, 0.5f, 0.2f, 0.25f, 0.5f, 3},
        {"sword, slowed by half", true, false, 0.5f, 0.7f, 0.4f, 0.4f, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatWorld w;
        PlayerCharacterCombat& combat = w.Start();
        w.sword->attack_anim_speed = 2;
        w.sword->attack_cooldown = 0.5f;
        w.sword->strike_per_attack = 3;
        w.sword->strike_interval = 0.2f;
        if (c.sword) w.Wield(*w.sword);
        if (c.visual_timing) w.equip->timing = WeaponTiming{1, 0.5f};
        w.attributes->attack_mult = c.attack_mult;
        Destructible& target = w.Post({0, 0, 1});
        EXPECT_NEAR(combat.GetAttackWindup(), c.windup, 1e-4);
        EXPECT_NEAR(combat.GetAttackStikesInterval(&target), c.interval, 1e-4);
        EXPECT_NEAR(combat.GetAttackWindout(), c.windout, 1e-4);
        EXPECT_NEAR(combat.GetAttackCooldown(), c.cooldown, 1e-4);
        EXPECT_EQ(combat.GetAttackStrikes(&target), c.strikes);
    }
}

// An attack on a target in reach: Energy is spent at once, the weapon wears after the windup and
// the hit lands then, through the target's armour; the player is busy until the windout is over.
TEST(PlayerCombatAttack, AMeleeHitLandsAfterTheWindupThroughTheTargetsArmour) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    w.attributes->bonus[BonusType::AttackBoost] = 0.5f;   // 5 gives 8
    Destructible& target = w.Post({0, 0, 1}, 100);
    target.armor = 2;
    HitLog hits(target);
    std::vector<bool> ranged;
    combat.onAttack.AddListener([&ranged](Destructible*, bool r) { ranged.push_back(r); });
    int landed = 0;
    combat.onAttackHit.AddListener([&landed](Destructible*) { ++landed; });

    const float start = platform::Time::time();
    combat.Attack(target);
    EXPECT_TRUE(combat.IsAttacking());
    EXPECT_TRUE(w.body->IsDoingAction());
    EXPECT_FLOAT_EQ(w.attributes->AttributeValue(AttributeType::Energy), 99);
    w.Run(0.66f);
    EXPECT_TRUE(hits.times.empty());
    w.Run(0.1f);
    ASSERT_EQ(hits.times.size(), 1u);
    EXPECT_NEAR(hits.times[0] - start, 0.7f, 0.03f);
    EXPECT_EQ(target.hp, 94) << "8 less the target's armour of 2";
    EXPECT_EQ(landed, 1);
    EXPECT_EQ(ranged, std::vector<bool>{false});
    ASSERT_EQ(w.equip->wear.size(), 1u);
    EXPECT_TRUE(w.equip->wear[0].first) << "the weapons wear by the attack";

    combat.Attack(target);
    EXPECT_EQ(ranged.size(), 1u) << "refused while the attack runs";
    w.Run(0.4f);
    EXPECT_FALSE(combat.IsAttacking());
    EXPECT_FALSE(w.body->IsDoingAction());
}

// The automatic attack: with the chosen target in reach, a strike each windup + strike + windout
// + cooldown, the cooldown counted from the end of the windout; one per order under ClickToHit.
TEST(PlayerCombatAttack, AutoAttackKeepsStrikingAChosenEnemyClickToHitStrikesOnce) {
    for (PlayerAttackBehavior style : {PlayerAttackBehavior::AutoAttack, PlayerAttackBehavior::ClickToHit}) {
        SCOPED_TRACE(static_cast<int>(style));
        CombatWorld w;
        w.Start({0, 0, 0}, [style](PlayerCharacterCombat& pc) { pc.attack_type = style; });
        Destructible& target = w.Post({0, 0, 1});
        HitLog hits(target);
        w.body->auto_move_attack = &target;
        w.Run(6.3f);
        if (style == PlayerAttackBehavior::AutoAttack) {
            ASSERT_EQ(hits.times.size(), 3u);
            EXPECT_NEAR(hits.times[1] - hits.times[0], 0.7f + 0.02f + 0.4f + 1.0f, 0.08f);
            EXPECT_NEAR(hits.times[2] - hits.times[1], 0.7f + 0.02f + 0.4f + 1.0f, 0.08f);
            EXPECT_EQ(w.body->GetAutoAttackTarget(), &target);
        } else {
            EXPECT_EQ(hits.times.size(), 1u);
            EXPECT_EQ(w.body->GetAutoAttackTarget(), nullptr);
        }
    }
}

// The chosen target out of reach is neither faced nor struck.
TEST(PlayerCombatAttack, AChosenTargetOutOfReachIsNotStruck) {
    CombatWorld w;
    w.Start();
    Destructible& target = w.Post({0, 0, 1.7f});
    HitLog hits(target);
    w.body->auto_move_attack = &target;
    w.Run(3);
    EXPECT_TRUE(hits.times.empty());
}

// A pause holds a started attack: no strike lands while the game is paused, and the attack goes
// on from where it was once the game runs again.
TEST(PlayerCombatAttack, APauseHoldsAStartedAttack) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    Destructible& target = w.Post({0, 0, 1});
    HitLog hits(target);
    combat.Attack(target);
    w.Run(0.3f);
    w.g.Game().Pause();
    w.Run(2);
    EXPECT_TRUE(hits.times.empty());
    EXPECT_TRUE(combat.IsAttacking());
    w.g.Game().Unpause();
    w.Run(0.36f);
    EXPECT_TRUE(hits.times.empty());
    w.Run(0.1f);
    EXPECT_EQ(hits.times.size(), 1u);
}

// Death ends the attack under way: the dead strike nothing.
TEST(PlayerCombatAttack, DeathEndsTheAttackUnderWay) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    Destructible& target = w.Post({0, 0, 1});
    HitLog hits(target);
    combat.Attack(target);
    w.Run(0.3f);
    combat.Kill();
    EXPECT_FALSE(combat.IsAttacking());
    EXPECT_FALSE(w.body->IsDoingAction());
    w.Run(1);
    EXPECT_TRUE(hits.times.empty());
}

// A bow with arrows fires at a target far beyond the hand's reach: the arrow flies to it and hurts
// it by the bow's damage, and one arrow is used up.
TEST(PlayerCombatRanged, ABowShotHitsATargetAtRange) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    w.Wield(*w.bow);
    w.Main().AddItem("arrow", 3, 0, "quiver");
    Destructible& target = w.Post({0, 0, 6}, 20);
    ASSERT_TRUE(combat.HasRangedProjectile());
    ASSERT_TRUE(combat.IsAttackTargetInRange(target));
    EXPECT_EQ(combat.GetProjectileSpawnPos(), Vector3(0, 1, 0)) << "no attach point: a unit above the player";
    std::vector<bool> ranged;
    combat.onAttack.AddListener([&ranged](Destructible*, bool r) { ranged.push_back(r); });
    int melee_hits = 0;
    combat.onAttackHit.AddListener([&melee_hits](Destructible*) { ++melee_hits; });

    combat.Attack(target);
    w.Run(0.75f);
    EXPECT_EQ(w.Main().CountItem("arrow"), 2);
    EXPECT_EQ(target.hp, 20);
    w.Run(1);
    EXPECT_EQ(target.hp, 16);
    EXPECT_EQ(ranged, std::vector<bool>{true});
    EXPECT_EQ(melee_hits, 0);

    w.equip->attach = Vector3(0.3f, 1.4f, 0.2f);
    EXPECT_EQ(combat.GetProjectileSpawnPos(), Vector3(0.3f, 1.4f, 0.2f));
}

// A shot in front with no target flies along the player's facing: the arrow is spent first, and
// without arrows nothing is shot.
TEST(PlayerCombatRanged, AShotInFrontFliesAlongThePlayersFacing) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    w.Wield(*w.bow);
    w.Main().AddItem("arrow", 1, 0, "quiver");
    Destructible& ahead = w.Post({0, 0.5f, 5}, 20, AttackGroup::Neutral);
    Destructible& aside = w.Post({3, 0.5f, 0}, 20, AttackGroup::Enemy);
    combat.Attack();
    w.Run(0.75f);
    EXPECT_EQ(w.Main().CountItem("arrow"), 0);
    w.Run(1);
    EXPECT_EQ(ahead.hp, 16);
    EXPECT_EQ(aside.hp, 20);

    combat.Attack();
    w.Run(2);
    EXPECT_EQ(ahead.hp, 16) << "no arrow left";
}

// A bow that cannot shoot (no arrows, or a target that only melee reaches) uses the hand's reach,
// damage and strikes, and the strike is a melee hit.
TEST(PlayerCombatRanged, WithoutArrowsOrAgainstAMeleeOnlyTargetTheBowFallsBackToTheHand) {
    struct Case {
        std::string name;
        int arrows;
        bool melee_only;
    };
    const Case cases[] = {{"no arrows", 0, false}, {"melee-only target", 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatWorld w;
        PlayerCharacterCombat& combat = w.Start();
        w.bow->strike_per_attack = 2;
        w.Wield(*w.bow);
        if (c.arrows > 0) w.Main().AddItem("arrow", c.arrows, 0, "quiver");
        Destructible& target = w.Post({0, 0, 1}, 20);
        target.attack_melee_only = c.melee_only;
        EXPECT_FLOAT_EQ(combat.GetAttackRange(&target), 1.2f);
        EXPECT_EQ(combat.GetAttackDamage(&target), 5);
        EXPECT_EQ(combat.GetAttackStrikes(&target), 1);
        EXPECT_FALSE(combat.CanWeaponAttackRanged(&target));

        combat.Attack(target);
        w.Run(1.2f);
        EXPECT_EQ(target.hp, 15);
        EXPECT_EQ(w.Main().CountItem("arrow"), c.arrows);
    }
}

// A strike in front with no target chosen hits the nearest destructible that may be auto-attacked.
TEST(PlayerCombatAttack, AStrikeInFrontHitsTheNearestAutoAttackableOne) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    Destructible& chest = w.Post({0, 0, 0.8f}, 100, AttackGroup::Neutral);
    chest.GetSelectable()->onUse.AddListener([](PlayerCharacterServices&) {});   // it is opened, not beaten
    Destructible& wolf = w.Post({0.5f, 0, 1}, 100, AttackGroup::Enemy);
    std::vector<Destructible*> targets;
    combat.onAttack.AddListener([&targets](Destructible* t, bool) { targets.push_back(t); });
    combat.Attack();
    w.Run(1.2f);
    EXPECT_EQ(chest.hp, 100);
    EXPECT_EQ(wolf.hp, 95);
    EXPECT_EQ(targets, std::vector<Destructible*>{nullptr});
}

}  // namespace
}  // namespace Tillora

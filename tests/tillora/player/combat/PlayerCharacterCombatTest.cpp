#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tillora/player/fixtures/CombatWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/world/characters/Character.h"

namespace Tillora {
namespace {

using fixtures::CombatWorld;
using platform::Vector3;

// Who may be attacked, and who is attacked without being asked.
TEST(PlayerCombatRules, AttackAndAutoAttackFollowGroupToolAndSelectable) {
    struct Case {
        std::string name;
        PlayerAttackBehavior style;
        AttackGroup group;
        bool needs_axe;
        bool axe_equipped;
        bool auto_interact;   // the selectable has a use of its own
        bool can_attack;
        bool can_auto_attack;
    };
    const Case cases[] = {
        {"enemy", PlayerAttackBehavior::AutoAttack, AttackGroup::Enemy, false, false, true, true, true},
        {"neutral with a use", PlayerAttackBehavior::AutoAttack, AttackGroup::Neutral, false, false, true, true, false},
        {"neutral without a use", PlayerAttackBehavior::AutoAttack, AttackGroup::Neutral, false, false, false, true, true},
        {"ally", PlayerAttackBehavior::AutoAttack, AttackGroup::Ally, false, false, false, false, false},
        {"cannot be attacked", PlayerAttackBehavior::AutoAttack, AttackGroup::CantAttack, false, false, false, false, false},
        {"tree without the axe", PlayerAttackBehavior::AutoAttack, AttackGroup::Neutral, true, false, true, false, false},
        {"tree with the axe", PlayerAttackBehavior::AutoAttack, AttackGroup::Neutral, true, true, true, true, true},
        {"ally needing the axe, held", PlayerAttackBehavior::AutoAttack, AttackGroup::Ally, true, true, true, true, true},
        {"no attacks at all", PlayerAttackBehavior::NoAttack, AttackGroup::Enemy, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatWorld w;
        PlayerCharacterCombat& combat = w.Start({0, 0, 0}, [&c](PlayerCharacterCombat& pc) { pc.attack_type = c.style; });
        Destructible& target = w.Post({0, 0, 1}, 100, c.group);
        if (c.needs_axe) target.required_item = w.axes;
        if (c.axe_equipped) w.Wield(*w.axe);
        if (c.auto_interact) target.GetSelectable()->onUse.AddListener([](PlayerCharacterServices&) {});
        EXPECT_EQ(combat.CanAttack(&target), c.can_attack);
        EXPECT_EQ(combat.CanAutoAttack(&target), c.can_auto_attack);
    }
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    EXPECT_FALSE(combat.CanAttack(nullptr));
    EXPECT_FALSE(combat.CanAutoAttack(nullptr));
}

// The reach is measured from the interaction centre, and the edge itself is out of reach.
TEST(PlayerCombatRules, ATargetAtReachPlusHitRangeIsOutJustInsideIsIn) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start({0, 0, 0}, [](PlayerCharacterCombat&) {});
    w.body->interact_offset = 0.5f;   // the centre is at z = 0.5
    Destructible& edge = w.Post({0, 0, 2.2f});
    Destructible& inside = w.Post({-3, 0, 0});
    inside.transform().SetPosition({0, 0, 2.19f});
    EXPECT_FALSE(combat.IsAttackTargetInRange(edge));
    EXPECT_TRUE(combat.IsAttackTargetInRange(inside));
    EXPECT_FALSE(combat.IsAttackTargetInRange(nullptr));

    w.Wield(*w.sword);
    w.sword->range = 3;
    EXPECT_FLOAT_EQ(combat.GetAttackRange(&edge), 3);
    EXPECT_FLOAT_EQ(combat.GetTargetAttackRange(edge), 3.5f);
    EXPECT_TRUE(combat.IsAttackTargetInRange(edge));
}

// Damage is the hand's or the weapon's, grown by the attack boost and rounded half to even.
TEST(PlayerCombatDamage, HandOrWeaponDamageTimesTheBoostRoundsHalfToEven) {
    struct Case {
        std::string name;
        bool sword;
        float boost;
        int damage;
    };
    const Case cases[] = {
        {"hand", false, 0, 5},
        {"hand, boost 0.5: 7.5 gives 8", false, 0.5f, 8},
        {"sword", true, 0, 3},
        {"sword, boost 0.5: 4.5 gives 4", true, 0.5f, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatWorld w;
        PlayerCharacterCombat& combat = w.Start();
        Destructible& target = w.Post({0, 0, 1});
        if (c.sword) w.Wield(*w.sword);
        w.attributes->bonus[BonusType::AttackBoost] = c.boost;
        EXPECT_EQ(combat.GetAttackDamage(&target), c.damage);
    }
}

// Armour is the base plus every equipped definition's armour (the weapon's too), and the armour
// boost adds its share rounded half to even.
TEST(PlayerCombatDamage, ArmourSumsTheEquipmentAndItsBoost) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start({0, 0, 0}, [](PlayerCharacterCombat& pc) { pc.base_armor = 2; });
    w.sword->armor = 3;
    w.helmet->armor = 4;
    w.Wield(*w.sword);
    w.Wield(*w.helmet);
    w.Equipment().EquipItem(EquipSlot::Feet, "nothing-known", 0, "x");   // no definition: no armour
    EXPECT_EQ(combat.GetArmor(), 9);
    w.attributes->bonus[BonusType::ArmorBoost] = 0.5f;
    EXPECT_EQ(combat.GetArmor(), 13) << "4.5 rounds to 4";
}

// What a hit costs after armour and invulnerability; a hit turned away leaves no trace.
TEST(PlayerCombatDamage, AHitLosesHealthAfterArmourAtLeastOneAndInvulnerabilityTakesItsShare) {
    struct Case {
        std::string name;
        int damage;
        int armor;
        float invulnerable;
        int lost;   // 0: nothing happens
    };
    const Case cases[] = {
        {"through armour", 20, 13, 0, 7},
        {"armour above the damage still lets 1 through", 1, 5, 0, 1},
        {"half invulnerable: a share of 0.5 rounds to 0", 1, 5, 0.5f, 1},
        {"half invulnerable: a share of 3.5 rounds to 4", 10, 3, 0.5f, 3},
        {"more than half invulnerable", 50, 0, 0.6f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CombatWorld w;
        PlayerCharacterCombat& combat = w.Start({0, 0, 0}, [&c](PlayerCharacterCombat& pc) { pc.base_armor = c.armor; });
        w.attributes->bonus[BonusType::Invulnerable] = c.invulnerable;
        int damaged = 0;
        combat.onDamaged.AddListener([&damaged] { ++damaged; });
        combat.TakeDamage(c.damage);
        EXPECT_FLOAT_EQ(w.Health(), 100.0f - static_cast<float>(c.lost));
        EXPECT_EQ(damaged, c.lost > 0 ? 1 : 0);
        EXPECT_EQ(w.equip->wear.size(), c.lost > 0 ? 1u : 0u);
    }
}

// A hit wears the gear that is not a weapon and wakes the sleeper; a dead player takes nothing.
TEST(PlayerCombatDamage, AHitWearsArmourWakesTheSleeperAndADeadPlayerTakesNothing) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    w.body->is_sleep = true;
    combat.TakeDamage(10);
    EXPECT_FALSE(w.body->IsSleeping());
    ASSERT_EQ(w.equip->wear.size(), 1u);
    EXPECT_FALSE(w.equip->wear[0].first) << "worn: the items that are not weapons";
    EXPECT_FLOAT_EQ(w.equip->wear[0].second, -1);

    combat.Kill();
    combat.TakeDamage(10);
    EXPECT_FLOAT_EQ(w.Health(), 90);
}

// A goat's strike on the player goes through the world's seam to the combat part, armour and all.
TEST(PlayerCombatDamage, ACharactersStrikeOnThePlayerReachesTakeDamage) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start({0, 0, 0.8f}, [](PlayerCharacterCombat& pc) { pc.base_armor = 3; });
    int damaged = 0;
    combat.onDamaged.AddListener([&damaged] { ++damaged; });
    Character* goat = w.Goat({0, 0, 0});
    ASSERT_NE(goat, nullptr);
    goat->attack_cooldown = 0;
    goat->Attack(w.body);
    w.Run(0.7f);
    EXPECT_EQ(damaged, 1);
    EXPECT_FLOAT_EQ(w.Health(), 93) << "the goat's 10 less an armour of 3";
}

// Death: once, with its event; the game ends when the first player has been dead over 2 seconds.
TEST(PlayerCombatDeath, DiesOnceAndTheGameIsOverAfterTwoSeconds) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start();
    auto over = std::make_shared<int>(0);
    GameEvents::GameOver().AddListener([over] { ++*over; });
    int deaths = 0;
    combat.onDeath.AddListener([&deaths] { ++deaths; });

    w.body->Kill();
    combat.Kill();
    EXPECT_TRUE(combat.IsDead());
    EXPECT_TRUE(w.body->IsDead());
    EXPECT_EQ(deaths, 1);
    w.Run(1.9f);
    EXPECT_EQ(*over, 0);
    w.Run(0.2f);
    EXPECT_EQ(*over, 1);
}

// Kill counts are the save record's, added by the world's deaths; the combat part reads and resets them.
TEST(PlayerCombatKills, AKilledGoatCountsAndTheCountsReset) {
    CombatWorld w;
    PlayerCharacterCombat& combat = w.Start({0, 0, 0}, [](PlayerCharacterCombat& pc) { pc.hand_damage = 50; });
    Character* goat = w.Goat({0, 0, 1});
    ASSERT_NE(goat, nullptr);
    Destructible* victim = goat->GetComponent<Destructible>();
    platform::Ref<Destructible> watched = victim;
    combat.Attack(*victim);
    w.Run(1.2f);
    EXPECT_TRUE(!watched || watched->IsDead()) << "a dead goat's body may already be gone";
    EXPECT_EQ(combat.CountTotalKilled(w.goat.get()), 1);
    EXPECT_EQ(combat.CountTotalKilled(nullptr), 0);

    PlayerCharacterData::Get(0)->AddKillCount("ghost", 2);
    combat.ResetKillCount(w.goat.get());
    EXPECT_EQ(combat.CountTotalKilled(w.goat.get()), 0);
    EXPECT_EQ(combat.CountTotalKilled(w.ghost.get()), 2);
    combat.ResetKillCount();
    EXPECT_EQ(combat.CountTotalKilled(w.ghost.get()), 0);
}

}  // namespace
}  // namespace Tillora

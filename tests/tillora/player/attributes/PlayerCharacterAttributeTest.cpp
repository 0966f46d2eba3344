/*
 * Checks how a player's attributes change with game time: decay, the bonuses that feed it, the
 * penalties once a value has run out, death, sleep and the round trip through a save. A test
 * spawns a player with a list of attribute definitions in an AttributeWorld and then sets the
 * values it needs, because spawning fills in the start values. Run and RunHours advance the frames
 * in which the attribute part works, and Value reads the outcome. Expected numbers are the
 * starting value plus the hourly rates, with a tolerance for the error that builds up over many
 * frames.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/player/fixtures/AttributeWorld.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ActionSleep.h"
#include "tillora/world/props/BonusAura.h"

namespace Tillora {
namespace {

using fixtures::Attribute;
using fixtures::AttributeWorld;
using fixtures::Bonus;
using platform::Vector3;

// Hunger loses 10 an hour, so 100 becomes 90 and then 80. Energy starts at its maximum of 50 and
// loses 30 an hour: 20 is left after the first hour, and the second would give -10, which is held
// at 0. That zero is a clamp, not a sum, so it is compared without the wider tolerance.
TEST(PlayerCharacterAttribute, RunsDownAtItsRatePerGameHourAndStopsAtZero) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Hunger, -10), Attribute(AttributeType::Energy, -30, 50)});
    EXPECT_NEAR(w.Value(AttributeType::Hunger), 100, 0.01f) << "starts at its start value";

    w.RunHours(1);   // 150 real seconds at 24 game hours per real day
    EXPECT_NEAR(w.Value(AttributeType::Hunger), 90, 0.05f);
    EXPECT_NEAR(w.Value(AttributeType::Energy), 20, 0.05f) << "clamped to its own max at start";
    w.RunHours(1);
    EXPECT_NEAR(w.Value(AttributeType::Hunger), 80, 0.05f);
    EXPECT_FLOAT_EQ(w.Value(AttributeType::Energy), 0) << "never below 0";
}

// At -100 a game hour, 30 seconds is a fifth of an hour and would take 20 from the 50. A value
// still at 50 therefore can't be explained by rounding.
TEST(PlayerCharacterAttribute, NothingChangesWhileThePlayerPausesOrIsDead) {
    AttributeWorld w;
    auto hunger = Attribute(AttributeType::Hunger, -100);
    hunger->deplete_move_mult = 0.5f;
    w.Spawn({Attribute(AttributeType::Health), hunger});
    // Hunger runs out first so that the speed factor differs from 1; otherwise a kept factor and a
    // reset one would look the same during the pause.
    w.Set(AttributeType::Hunger, 0);
    w.Run(0.1f);
    ASSERT_FLOAT_EQ(w.attr->GetSpeedMult(), 0.5f);

    w.game->Pause();
    // Hunger is refilled while paused. A factor worked out again would return to 1, so 0.5 shows
    // that the factors stand still along with the values.
    w.Set(AttributeType::Hunger, 50);
    w.Run(30, 0.1f);
    EXPECT_FLOAT_EQ(w.Value(AttributeType::Hunger), 50);
    EXPECT_FLOAT_EQ(w.attr->GetSpeedMult(), 0.5f) << "the factors keep their last values";
    w.game->Unpause();

    // The pause is lifted before this, so death alone has to stop the decay.
    w.combat->dead = true;
    w.Run(30, 0.1f);
    EXPECT_FLOAT_EQ(w.Value(AttributeType::Hunger), 50);
}

// The bonus that feeds Energy, from each source and all together, over one game hour from 50.
struct BonusCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores and
    // must be unique in the suite.
    std::string name;
    float equipment;       // EnergyUp of an equipped item
    float aura;            // EnergyUp of an aura
    float aura_distance;   // from the player, of range 5
    float timed;           // EnergyUp of a timed bonus lasting the hour
    // Energy after the hour: 50 less the decay of 10, plus the bonuses that count.
    float expected;
};
// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const BonusCase& c, std::ostream* os) { *os << c.name; }

class EnergyBonus : public testing::TestWithParam<BonusCase> {};

// With all three sources the hour gives 50 - 10 + 4 + 3 + 10 = 57. The total is also checked
// before the hour runs, so a mistake in gathering bonuses shows apart from one in applying them.
TEST_P(EnergyBonus, AddsToTheRateOfItsAttribute) {
    const BonusCase& c = GetParam();
    AttributeWorld w;
    fixtures::ItemRegistry defs;
    auto ring = defs.Item("ring", 1);
    ring->type = ItemType::Equipment;
    ring->equip_slot = EquipSlot::Hand;
    ring->equip_bonus.push_back(Bonus(BonusType::EnergyUp, c.equipment));
    ring->equip_bonus.push_back(Bonus(BonusType::SpeedBoost, 100));   // another type: not counted
    defs.Load();
    // The shrine stands in the cases without an aura too; its effect is then 0 and adds nothing.
    platform::SceneObject& shrine = w.world.CreateObject("Shrine");
    shrine.transform().SetPosition({c.aura_distance, 0, 0});
    BonusAura& aura = shrine.AddComponent<BonusAura>();
    aura.effect = Bonus(BonusType::EnergyUp, c.aura);
    aura.range = 5;

    w.Spawn({Attribute(AttributeType::Energy, -10)});
    w.Set(AttributeType::Energy, 50);
    if (c.equipment != 0) w.player->GetEquipData()->EquipItem(EquipSlot::Hand, "ring", 0, "ring-1");
    // Two hours of bonus for one hour of test, so rounding can't end the bonus before the last
    // frame.
    if (c.timed != 0) w.Record().AddTimedBonus(BonusType::EnergyUp, c.timed, 2);
    // The comparison is strict because an aura stops counting at its range: with a range of 5 it
    // counts at 4.99 but not at 5.
    const float total = c.equipment + (c.aura_distance < 5 ? c.aura : 0) + c.timed;
    EXPECT_FLOAT_EQ(w.attr->GetBonusEffectTotal(BonusType::EnergyUp), total);

    w.RunHours(1);
    EXPECT_NEAR(w.Value(AttributeType::Energy), c.expected, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, EnergyBonus,
    testing::Values(BonusCase{"None", 0, 0, 0, 0, 40}, BonusCase{"EquippedItem", 4, 0, 0, 0, 44},
                    BonusCase{"AuraJustInside", 0, 3, 4.99f, 0, 43}, BonusCase{"AuraAtItsRange", 0, 3, 5, 0, 40},
                    BonusCase{"TimedCancelsTheDecay", 0, 0, 0, 10, 50},
                    BonusCase{"AllThreeAddUp", 4, 3, 1, 10, 57}),
    [](const testing::TestParamInfo<BonusCase>& info) { return info.param.name; });

// In the first hour +10 and -10 cancel and Energy stays at 50. In the second only the decay is
// left, which gives 40.
TEST(PlayerCharacterAttribute, ATimedBonusEndsWithItsTime) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Energy, -10)});
    w.Set(AttributeType::Energy, 50);
    w.Record().AddTimedBonus(BonusType::EnergyUp, 10, 1);   // one game hour
    w.RunHours(2);
    EXPECT_NEAR(w.Value(AttributeType::Energy), 40, 0.1f) << "an hour held, an hour of decay";
    EXPECT_FLOAT_EQ(w.attr->GetBonusEffectTotal(BonusType::EnergyUp), 0);
}

// Attributes that have run out, with their factors and health loss per game hour.
struct RunOutCase {
    std::string name;
    // At most three entries, since the test pairs them with the three types in kinds.
    std::vector<float> move_mults;   // one run-out attribute each
    // Zero or negative, per game hour; the losses of the attributes that have run out add up.
    float hp_loss;                   // of each
    // The product of the factors, but no lower than 0.01: three tenths would give 0.001 and are
    // held at 0.01.
    float speed;
    // True only where a run-out attribute costs health; a slowing factor alone doesn't count.
    bool depleting;
    float health_after_hour;
};
void PrintTo(const RunOutCase& c, std::ostream* os) { *os << c.name; }

class RunOut : public testing::TestWithParam<RunOutCase> {};

TEST_P(RunOut, SlowsAndHurtsThePlayer) {
    const RunOutCase& c = GetParam();
    AttributeWorld w;
    std::vector<std::shared_ptr<AttributeData>> list{Attribute(AttributeType::Health)};
    const AttributeType kinds[] = {AttributeType::Hunger, AttributeType::Thirst, AttributeType::Heat};
    for (size_t i = 0; i < c.move_mults.size(); ++i) {
        auto a = Attribute(kinds[i], -100);
        a->deplete_move_mult = c.move_mults[i];
        // Movement and attack get the same factor, so one expected number serves both multipliers.
        a->deplete_attack_mult = c.move_mults[i];
        a->deplete_hp_loss = c.hp_loss;
        list.push_back(a);
    }
    w.Spawn(list);
    // This has to follow Spawn, which gives a new attribute its start value. The negative rate
    // then keeps the value at 0 for the whole hour.
    for (size_t i = 0; i < c.move_mults.size(); ++i) w.Set(kinds[i], 0);
    // The multipliers are worked out during a frame, so a short run must come before they are
    // read.
    w.Run(0.1f);
    EXPECT_NEAR(w.attr->GetSpeedMult(), c.speed, 1e-6f);
    EXPECT_NEAR(w.attr->GetAttackMult(), c.speed, 1e-6f);
    EXPECT_NEAR(w.player->GetMoveSpeed(), c.speed * w.player->move_speed, 1e-5f) << "the body walks slower";
    EXPECT_EQ(w.attr->IsDepletingHP(), c.depleting);

    w.RunHours(1);
    EXPECT_NEAR(w.Value(AttributeType::Health), c.health_after_hour, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunOut,
    testing::Values(RunOutCase{"NoneRunOut", {}, 0, 1, false, 100},
                    RunOutCase{"TwoHalvesGiveAQuarter", {0.5f, 0.5f}, 0, 0.25f, false, 100},
                    RunOutCase{"ThreeTenthsStopAtAHundredth", {0.1f, 0.1f, 0.1f}, 0, 0.01f, false, 100},
                    RunOutCase{"HungerAtZeroHurts", {1}, -10, 1, true, 90},
                    RunOutCase{"TwoThatHurtAddUp", {1, 1}, -10, 1, true, 80}),
    [](const testing::TestParamInfo<RunOutCase>& info) { return info.param.name; });

// The first hour takes 50 of the 100 health. Another 1.1 hours would take 55 from the remaining
// 50, so death comes about a tenth of an hour before the end. The frames after it would push kills
// above 1 if a dead player were killed again.
TEST(PlayerCharacterAttribute, HungerAtZeroHurtsUntilThePlayerDies) {
    AttributeWorld w;
    auto hunger = Attribute(AttributeType::Hunger, -100);
    hunger->deplete_hp_loss = -50;
    w.Spawn({Attribute(AttributeType::Health), hunger});
    w.Set(AttributeType::Hunger, 0);
    w.RunHours(1);
    EXPECT_NEAR(w.Value(AttributeType::Health), 50, 0.1f);
    EXPECT_FALSE(w.combat->dead);

    w.RunHours(1.1f);
    EXPECT_LT(w.Value(AttributeType::Health), PlayerCharacterAttribute::kRunOut) << "run out counts as none";
    EXPECT_TRUE(w.combat->dead);
    EXPECT_EQ(w.combat->kills, 1) << "a dead player is left alone";
}

TEST(PlayerCharacterAttribute, OnlyAPlayerThatListsHealthDiesOfHavingNone) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Hunger, -10)});
    w.Run(1);
    EXPECT_FALSE(w.combat->dead) << "no Health listed, no death test";

    AttributeWorld v;
    v.Spawn({Attribute(AttributeType::Health)});
    // Still above zero, so this tells a comparison with the run-out threshold from a comparison
    // with 0.
    v.Set(AttributeType::Health, 0.005f);
    v.Run(0.1f);
    EXPECT_TRUE(v.combat->dead) << "below 0.01 counts as none";
}

// These attributes have no decay of their own, so the change over the hour is the bed's rate
// alone: 50 + 5, 50 + 10, 50 - 4 and 50 + 2.
TEST(PlayerCharacterAttribute, SleepRestoresWhatTheBedGivesPerGameHour) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Health), Attribute(AttributeType::Energy), Attribute(AttributeType::Hunger),
             Attribute(AttributeType::Happiness)});
    for (AttributeType t : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger, AttributeType::Happiness})
        w.Set(t, 50);
    ActionSleep bed;
    bed.sleep_hp_hour = 5;
    bed.sleep_energy_hour = 10;
    bed.sleep_hunger_hour = -4;
    bed.sleep_hapiness_hour = 2;
    bed.sleep_speed_mult = 1;
    w.player->is_sleep = true;
    w.player->sleep_target = &bed;
    w.RunHours(1);
    // The bed is a local declared after the world and so is destroyed first; sleep ends here while
    // the bed still exists.
    w.player->StopSleep();
    EXPECT_NEAR(w.Value(AttributeType::Health), 55, 0.1f);
    EXPECT_NEAR(w.Value(AttributeType::Energy), 60, 0.1f);
    EXPECT_NEAR(w.Value(AttributeType::Hunger), 46, 0.1f);
    EXPECT_NEAR(w.Value(AttributeType::Happiness), 52, 0.1f);
}

// Traced for Energy, which starts at 30: adding 25 would give 55 and stops at 40, taking 55 stops
// at 0, and a reset goes back to the start value of 30, not to the maximum.
TEST(PlayerCharacterAttribute, WritersChangeOnlyListedAttributesWithinTheirRange) {
    AttributeWorld w;
    auto energy = Attribute(AttributeType::Energy, 0, 40);
    energy->start_value = 30;
    w.Spawn({energy, Attribute(AttributeType::Energy, 0, 80)});
    PlayerCharacterAttribute& a = *w.attr;

    EXPECT_FLOAT_EQ(a.GetAttributeMax(AttributeType::Energy), 40) << "the first listed";
    EXPECT_FLOAT_EQ(a.GetAttributeMax(AttributeType::Hunger), 100) << "unlisted";
    a.AddAttribute(AttributeType::Energy, 25);
    EXPECT_FLOAT_EQ(a.GetAttributeValue(AttributeType::Energy), 40);
    a.AddAttribute(AttributeType::Energy, -55);
    EXPECT_FLOAT_EQ(a.GetAttributeValue(AttributeType::Energy), 0);
    a.SetAttribute(AttributeType::Energy, 12);
    a.ResetAttribute(AttributeType::Energy);
    EXPECT_FLOAT_EQ(a.GetAttributeValue(AttributeType::Energy), 30);

    a.AddAttribute(AttributeType::Hunger, 10);
    a.SetAttribute(AttributeType::Hunger, 10);
    a.ResetAttribute(AttributeType::Hunger);
    EXPECT_FALSE(w.Record().HasAttribute(AttributeType::Hunger)) << "unlisted types are left alone";
    // Unlike SetAttribute, the fixture's Set gets a value in for an unlisted type, which the
    // reader then returns.
    w.Set(AttributeType::Hunger, 7);
    EXPECT_FLOAT_EQ(a.GetAttributeValue(AttributeType::Hunger), 7) << "but read whatever the list says";

    a.GainXP(15);
    a.GainXP(5);
    EXPECT_EQ(w.Record().xp, 20);
    // What core and world reach through the registry is this same part.
    ASSERT_EQ(PlayerAttributes().Get(0), static_cast<PlayerAttributeServices*>(&a));
    // Energy is still at 30 from the reset above, so 5 more gives 35.
    PlayerAttributes().Get(0)->AddAttribute(AttributeType::Energy, 5);
    EXPECT_FLOAT_EQ(a.GetAttributeValue(AttributeType::Energy), 35);
}

TEST(PlayerCharacterAttribute, SavedValuesAndBonusesComeBackAndOnlyNewAttributesStartFresh) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Health), Attribute(AttributeType::Hunger, -10)});
    w.Set(AttributeType::Health, 42.5f);
    w.Set(AttributeType::Hunger, 17);
    w.Record().xp = 33;
    // Three hours are far more than the few frames this test runs, so the bonus is still active
    // after loading.
    w.Record().AddTimedBonus(BonusType::SpeedBoost, 0.5f, 3);
    ASSERT_TRUE(w.game->Save("attributes"));
    w.world.Destroy(w.player->gameObject());
    // The destroyed player goes away in this step. Unloading then drops the data held in memory,
    // so what the second spawn finds can only come from the save.
    w.world.Step(0.02f);
    PlayerData::Unload();

    ASSERT_NE(PlayerData::Load("attributes"), nullptr);
    w.Spawn({Attribute(AttributeType::Health), Attribute(AttributeType::Hunger, -10), Attribute(AttributeType::Energy)});
    EXPECT_NEAR(w.Value(AttributeType::Health), 42.5f, 0.01f);
    EXPECT_NEAR(w.Value(AttributeType::Hunger), 17, 0.01f);
    EXPECT_FLOAT_EQ(w.Value(AttributeType::Energy), 100) << "new to this save: its start value";
    EXPECT_EQ(w.Record().xp, 33);
    EXPECT_NEAR(w.attr->GetBonusEffectTotal(BonusType::SpeedBoost), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace Tillora

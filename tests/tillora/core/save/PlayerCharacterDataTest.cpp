/*
 * Checks the per-player part of the save data: bounded attributes, timed bonuses, counters,
 * unlocked ids, experience and pets. The tests work on a record constructed directly, without save
 * data, and look into its public tables to tell a missing entry from one that merely reads as
 * zero. The last test instead obtains the record through the current save data, which must exist
 * first and then keeps one record for the player asked for.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

TEST(PlayerCharacterDataTest, AttributesAreStoredWithinZeroAndTheMaximum) {
    PlayerCharacterData p(0);
    struct Case {
        float stored;   // < 0: none stored
        float value;
        bool add;
        float expected;
    };
    // Setting clamps 120 to 100 and -5 to 0. Adding starts from 0 when nothing is stored, so -10
    // ends at 0; 30 - 10 gives 20, and 90 + 25 = 115 is cut to 100.
    const Case cases[] = {
        {-1, 120, false, 100}, {-1, -5, false, 0}, {-1, 55.5f, false, 55.5f},
        {-1, -10, true, 0},    {30, -10, true, 20}, {90, 25, true, 100},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty table, otherwise the result of the case before would
        // count as the stored value.
        p.attributes.Clear();
        if (c.stored >= 0) p.attributes.Set(AttributeType::Hunger, c.stored);
        if (c.add) {
            p.AddAttributeValue(AttributeType::Hunger, c.value, 100);
        } else {
            p.SetAttributeValue(AttributeType::Hunger, c.value, 100);
        }
        EXPECT_FLOAT_EQ(p.GetAttributeValue(AttributeType::Hunger), c.expected)
            << "stored " << c.stored << (c.add ? " + " : " set ") << c.value;
    }
    EXPECT_FALSE(p.HasAttribute(AttributeType::Heat));
    // A missing attribute reads as 0, so HasAttribute is needed to tell it from one that has
    // dropped to 0.
    EXPECT_FLOAT_EQ(p.GetAttributeValue(AttributeType::Heat), 0);
}

TEST(PlayerCharacterDataTest, ShorterBonusNeverReplacesALongerOne) {
    PlayerCharacterData p(0);
    p.AddTimedBonus(BonusType::SpeedBoost, 1.5f, 3);
    // Refused because its 1 is shorter than the 3 still to run, although its value is higher.
    p.AddTimedBonus(BonusType::SpeedBoost, 2, 1);
    EXPECT_FLOAT_EQ(p.GetTotalTimedBonus(BonusType::SpeedBoost), 1.5f);
    // Changes the stored record in place, as if time had passed. Now 1 is longer than the
    // remaining 0.5, so the next call replaces value and time together; neither is added up.
    FindRecord(p.timed_bonus_effects, BonusType::SpeedBoost)->time = 0.5f;
    p.AddTimedBonus(BonusType::SpeedBoost, 2, 1);
    auto bonus = FindRecord(p.timed_bonus_effects, BonusType::SpeedBoost);
    EXPECT_FLOAT_EQ(bonus->value, 2);
    EXPECT_FLOAT_EQ(bonus->time, 1);
    bonus->time = 0;
    // The total looks at the remaining time, so a bonus that has run out has no effect even before
    // its record is removed.
    EXPECT_FLOAT_EQ(p.GetTotalTimedBonus(BonusType::SpeedBoost), 0) << "run out";
    EXPECT_EQ(p.timed_bonus_effects.Count(), 1u) << "the record stays";
    p.RemoveTimedBonus(BonusType::SpeedBoost);
    EXPECT_TRUE(p.timed_bonus_effects.Empty());
    EXPECT_FLOAT_EQ(p.GetTotalTimedBonus(BonusType::ArmorBoost), 0);
}

TEST(PlayerCharacterDataTest, CountsDropEntriesThatReachZero) {
    PlayerCharacterData p(0);
    p.AddCraftCount("axe", 2);
    // 2 - 2 = 0 takes the entry out of the table, while the getter goes on answering 0 for it.
    p.AddCraftCount("axe", -2);
    EXPECT_FALSE(p.crafted_count.Contains("axe"));
    EXPECT_EQ(p.GetCraftCount("axe"), 0);
    p.AddCraftCount("", 3);
    EXPECT_TRUE(p.crafted_count.Empty());
    p.AddKillCount("wolf", -1);
    EXPECT_TRUE(p.kill_count.Empty()) << "no entry is 0 or less";
    p.AddKillCount("wolf", 2);
    p.AddKillCount("bear", 1);
    p.AddKillCount("wolf", 1);
    EXPECT_EQ(p.GetKillCount("wolf"), 3);
    // With an id the reset takes out that one counter and leaves the bear; without an argument it
    // empties the table.
    p.ResetKillCount("wolf");
    EXPECT_EQ(p.GetKillCount("wolf"), 0);
    EXPECT_EQ(p.GetKillCount("bear"), 1);
    p.AddCraftCount("hoe", 1);
    p.ResetKillCount();
    p.ResetCraftCount();
    EXPECT_TRUE(p.kill_count.Empty());
    EXPECT_TRUE(p.crafted_count.Empty());
}

TEST(PlayerCharacterDataTest, UnlockingLearnsIdsAndIgnoresTheEmptyOne) {
    PlayerCharacterData p(0);
    EXPECT_FALSE(p.IsIDUnlocked("boat"));
    p.UnlockID("");
    EXPECT_TRUE(p.unlocked_ids.Empty());
    p.UnlockID("boat");
    EXPECT_TRUE(p.IsIDUnlocked("boat"));
    // The value counts as well as the key: an id stored as false is present in the table but still
    // locked.
    p.unlocked_ids.Set("raft", false);   // as an older file may hold it
    EXPECT_FALSE(p.IsIDUnlocked("raft"));
    p.RemoveUnlockedID("boat");
    EXPECT_FALSE(p.IsIDUnlocked("boat"));
    p.GainXP(40);
    // Negative experience is accepted and subtracted: 40 - 15 = 25.
    p.GainXP(-15);
    EXPECT_EQ(p.xp, 25);
}

TEST(PlayerCharacterDataTest, PetsAreKeptByTheirUidAndReplaced) {
    PlayerCharacterData p(0);
    p.AddPet("pet1", "dog");
    p.AddPet("pet2", "cat");
    p.AddPet("pet1", "wolf");
    ASSERT_EQ(p.pets.Count(), 2u);
    EXPECT_EQ(p.pets.begin()->first, "pet1") << "replacing keeps the place";
    EXPECT_EQ(FindRecord(p.pets, std::string("pet1"))->pet_id, "wolf");
    p.RemovePet("pet1");
    // Removing an unknown uid does nothing, so of the two pets only the removed one is missing.
    p.RemovePet("none");
    EXPECT_EQ(p.pets.Count(), 1u);
}

TEST(PlayerCharacterDataTest, GetCreatesTheRecordOfAPlayerOnce) {
    fixtures::SaveFolder folder;
    EXPECT_EQ(PlayerCharacterData::Get(0), nullptr) << "no save data";
    PlayerData* data = PlayerData::NewGame("player");
    // Asking for a player creates the record on first use and returns the same one afterwards. The
    // single entry at the end shows that no record for player 0 is made along the way.
    auto p1 = PlayerCharacterData::Get(1);
    ASSERT_NE(p1, nullptr);
    EXPECT_EQ(p1->player_id, 1);
    EXPECT_EQ(p1->position, Vector3Data());
    EXPECT_EQ(PlayerCharacterData::Get(1), p1);
    EXPECT_EQ(data->GetPlayerCharacter(1), p1);
    EXPECT_EQ(data->player_characters.Count(), 1u);
}

}  // namespace
}  // namespace Tillora

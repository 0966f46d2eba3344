/*
 * A single rock in a quarry scene is damaged, killed, healed and reloaded, and its hit points, its
 * drops and the save data are compared. Each QuarryWorld takes a function that sets up the rock's
 * Destructible. The order matters: a new game is made first, any saved values are put into it, and
 * only then does the scene start, because the rock reads its saved state on starting. Hit points
 * are saved under "rock1_hp", and the rock's uid "rock1" also names its storage and its removed
 * mark.
 */
#include <gtest/gtest.h>

#include "platform/random/Random.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/QuarryWorld.h"
#include "tillora/core/data/LootData.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using fixtures::QuarryWorld;
using platform::Vector3;

struct ArmorCase {
    int armor;
    int damage;
    int hp_after;
    friend void PrintTo(const ArmorCase& c, std::ostream* os) {
        *os << "armor" << c.armor << "_hit" << c.damage;
    }
};

class DestructibleArmor : public testing::TestWithParam<ArmorCase> {};

// Checks the live value and the saved one after a single hit, so a hit that changed the rock but
// not the save would fail.
TEST_P(DestructibleArmor, EachHitLosesDamageLessArmourAndAtLeastOne) {
    const ArmorCase& c = GetParam();
    QuarryWorld q([&c](Destructible& d) {
        d.hp = 20;
        d.armor = c.armor;
    });
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    QuarryWorld::Rock()->TakeDamage(c.damage);
    EXPECT_EQ(QuarryWorld::Rock()->hp, c.hp_after);
    EXPECT_EQ(q.g.Data().GetCustomInt("rock1_hp"), c.hp_after);
}

// The rock starts at 20. Armour 3 against 10 loses 7 and leaves 13; against 2 the difference is
// negative and against 10 with armour 10 it is zero, yet one point is still lost, leaving 19.
INSTANTIATE_TEST_SUITE_P(Table, DestructibleArmor,
                         testing::Values(ArmorCase{3, 4, 19}, ArmorCase{3, 2, 19}, ArmorCase{3, 10, 13},
                                         ArmorCase{10, 10, 19}, ArmorCase{0, 5, 15}),
                         [](const testing::TestParamInfo<ArmorCase>& info) {
                             // Test names may hold only letters, digits and underscores, so the
                             // name is put together from plain words and numbers.
                             return "Armor" + std::to_string(info.param.armor) + "Hit" + std::to_string(info.param.damage);
                         });

TEST(DestructibleKill, DropsLootInRangeGivesEveryPlayerXpAndStaysRemovedAfterAReload) {
    auto ore = std::make_shared<ItemData>();
    ore->id = "ore";
    auto gem_loot = std::make_shared<LootData>();
    gem_loot->item = ore;
    gem_loot->quantity = 3;
    // A probability of 1 makes the drop certain, so the number of drops can be checked exactly.
    gem_loot->probability = 1;
    QuarryWorld q([&](Destructible& d) {
        d.hp = 10;
        d.xp = 5;
        d.loots = {ore, gem_loot, nullptr};
    });
    fixtures::FakePlayerCharacter first(0);
    fixtures::FakePlayerCharacter second(1);
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    Destructible* rock = QuarryWorld::Rock();
    ASSERT_NE(rock, nullptr);
    // Fetched before the kill, so the check below can still ask the Selectable in the frame of the
    // death.
    Selectable* select = rock->GetSelectable();
    int deaths = 0;
    rock->onDeath.AddListener([&deaths] { ++deaths; });

    rock->TakeDamage(4);
    EXPECT_EQ(q.g.Data().GetCustomInt("rock1_hp"), 6);
    EXPECT_TRUE(rock->is_shaking);
    // Only 6 points are left, so this hit kills. The Kill after it meets a dead rock and must not
    // add a death, loot or xp.
    rock->TakeDamage(50);
    rock->Kill();
    EXPECT_EQ(deaths, 1);
    ASSERT_EQ(q.drops.size(), 2u) << "the null entry drops nothing; a second kill drops nothing";
    EXPECT_EQ(q.drops[0].quantity, 1);
    EXPECT_EQ(q.drops[1].quantity, 3);
    for (const auto& drop : q.drops) {
        // The rock stands at {4, 0, 0}. Drops land on a flat ring 0.5 to 1 unit around it, and the
        // small slack covers float rounding.
        const Vector3 offset = drop.pos - Vector3(4, 0, 0);
        EXPECT_FLOAT_EQ(offset.y, 0);
        EXPECT_GE(offset.magnitude(), 0.5f - 1e-4f);
        EXPECT_LE(offset.magnitude(), 1.0f + 1e-4f);
    }
    EXPECT_EQ(PlayerCharacterData::Get(0)->xp, 5);
    EXPECT_EQ(PlayerCharacterData::Get(1)->xp, 5);
    EXPECT_TRUE(q.g.Data().IsObjectRemoved("rock1"));
    // The saved hit points are dropped at death; the removed mark alone keeps the rock away after
    // a load.
    EXPECT_FALSE(q.g.Data().HasCustomInt("rock1_hp"));
    EXPECT_FALSE(select->CanBeInteracted()) << "dead, though still there until the frame ends";

    ASSERT_TRUE(q.g.Game().Save());
    ASSERT_TRUE(TheGame::Load("player"));
    q.g.Run(0.06f);
    EXPECT_EQ(q.g.world.activeSceneName(), "Quarry");
    EXPECT_EQ(QuarryWorld::Rock(), nullptr) << "destroyed at its first frame";
}

TEST(DestructibleHp, SavedHitPointsComeBackAndADirectHitNeverSavesZero) {
    QuarryWorld q([](Destructible& d) { d.hp = 30; });
    // Saved before the start, so the rock begins at 12, while its maximum still comes from the 30
    // it was set up with.
    PlayerData::NewGame("player")->SetCustomInt("rock1_hp", 12);
    q.g.Start("Quarry");
    Destructible* rock = QuarryWorld::Rock();
    EXPECT_EQ(rock->hp, 12);
    EXPECT_EQ(rock->GetMaxHP(), 30);
    // ApplyDamage only lowers the points, below zero here, whereas TakeDamage also kills. The
    // value written to the save is raised to 1.
    rock->ApplyDamage(40);
    EXPECT_LE(rock->hp, 0);
    EXPECT_FALSE(rock->IsDead()) << "a bare hit never kills";
    EXPECT_EQ(q.g.Data().GetCustomInt("rock1_hp"), 1) << "a reload would otherwise bring back a living rock at 0";
    // Adding 100 stops at the maximum of 30.
    rock->Heal(100);
    EXPECT_EQ(rock->hp, 30);
}

TEST(DestructibleRegen, OnePointPerGameHourAndNoneWhilePaused) {
    QuarryWorld q([](Destructible& d) {
        d.hp = 10;
        d.hp_regen = 0.02f;
    });
    q.g.settings->game_time_mult = 3600;   // one game hour per second
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    Destructible* rock = QuarryWorld::Rock();
    rock->TakeDamage(5);
    // Two game hours pass, so 5 + 2 = 7. The extra hundredth of a second makes sure the second
    // point has been reached.
    q.g.Run(2.01f, 0.1f);
    EXPECT_EQ(rock->hp, 7);
    EXPECT_EQ(q.g.Data().GetCustomInt("rock1_hp"), 7) << "regenerated points are saved";

    q.g.Game().Pause();
    q.g.Run(3, 0.1f);
    EXPECT_EQ(rock->hp, 7) << "the game's clock stands still";
    q.g.Game().Unpause();
    // Ten more hours would bring 17, but regeneration ends at the maximum of 10.
    q.g.Run(10, 0.1f);
    EXPECT_EQ(rock->hp, 10) << "never above the maximum";

    rock->hp_regen = 0.01f;
    rock->TakeDamage(1);
    q.g.Run(2, 0.1f);
    EXPECT_EQ(rock->hp, 9) << "0.01 does not regenerate";
}

TEST(DestructibleStorage, SpillsTheStoredStacksAndRemovesTheStorage) {
    auto plank = std::make_shared<ItemData>();
    plank->id = "plank_spill";
    QuarryWorld q([](Destructible& d) { d.hp = 1; });
    PlayerData& data = *PlayerData::NewGame("player");
    // The storage carries the rock's own uid, which is how the kill finds the stacks to spill.
    auto chest = InventoryData::Get(InventoryType::Storage, "rock1");
    chest->AddItemAt("plank_spill", 2, 7, 0.5f, "stack");
    chest->AddItemAt("unknown", 3, 1, 0, "");
    q.g.Start("Quarry");
    // The definitions must be loaded before the kill, which looks up each stored id. Only the
    // plank is listed, so the other stack has nothing to drop.
    ItemData::Load(DataFolder::Assets{plank});
    QuarryWorld::Rock()->Kill();
    ASSERT_EQ(q.drops.size(), 1u) << "an id without definition is skipped";
    // The dropped stack keeps its quantity, durability and uid, so a used item does not become a
    // fresh one by being spilled.
    EXPECT_EQ(q.drops[0].quantity, 7);
    EXPECT_FLOAT_EQ(q.drops[0].durability, 0.5f);
    EXPECT_EQ(q.drops[0].uid, "stack");
    EXPECT_FALSE(data.HasInventory("rock1")) << "spilled stacks are not kept in the save as well";
}

TEST(DestructibleStorage, AKillWithoutStorageAddsNoInventory) {
    QuarryWorld q([](Destructible& d) { d.hp = 1; });
    PlayerData& data = *PlayerData::NewGame("player");
    q.g.Start("Quarry");
    QuarryWorld::Rock()->Kill();
    // Looking for stored stacks must not leave an empty inventory in the save.
    EXPECT_FALSE(data.HasInventory("rock1"));
}

TEST(DestructibleKill, KillInWaitsAndKillNoLootDropsNothing) {
    auto ore = std::make_shared<ItemData>();
    QuarryWorld q([&ore](Destructible& d) {
        d.xp = 3;
        d.loots = {ore};
    });
    fixtures::FakePlayerCharacter player(0);
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    // The delay is 1 s of running time: the rock still lives after 0.9 s and is gone after 1.1 s.
    // The delayed kill is a full one, with loot and xp.
    QuarryWorld::Rock()->KillIn(1);
    q.g.Run(0.9f, 0.1f);
    ASSERT_NE(QuarryWorld::Rock(), nullptr);
    EXPECT_FALSE(QuarryWorld::Rock()->IsDead());
    q.g.Run(0.2f, 0.1f);
    EXPECT_EQ(QuarryWorld::Rock(), nullptr);
    EXPECT_EQ(q.drops.size(), 1u);
    EXPECT_EQ(PlayerCharacterData::Get(0)->xp, 3);
}

TEST(DestructibleKill, KillNoLootRemovesWithoutLootOrXp) {
    auto ore = std::make_shared<ItemData>();
    QuarryWorld q([&ore](Destructible& d) {
        d.xp = 3;
        d.loots = {ore};
    });
    fixtures::FakePlayerCharacter player(0);
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    int destroyed = 0;
    // The listener is added before the kill because the event fires during the call, and it must
    // fire exactly once.
    QuarryWorld::Rock()->GetSelectable()->onDestroy.AddListener([&destroyed] { ++destroyed; });
    // Set up with the same loot and xp as a rock that would pay out, so the empty results come
    // from this call alone. The removal is still saved.
    QuarryWorld::Rock()->KillNoLoot();
    EXPECT_TRUE(q.drops.empty());
    EXPECT_EQ(PlayerCharacterData::Get(0)->xp, 0);
    EXPECT_TRUE(q.g.Data().IsObjectRemoved("rock1"));
    EXPECT_EQ(destroyed, 1);
}

TEST(DestructibleQueries, NearestSkipsSleepingAndTeamsDiffer) {
    QuarryWorld q([](Destructible& d) { d.hp = 5; });
    PlayerData::NewGame("player");
    q.g.Start("Quarry");
    Destructible* rock = QuarryWorld::Rock();
    // The rock is 4 units from the origin, so a range of 4.5 finds it and a range of exactly 4
    // does not.
    EXPECT_EQ(Destructible::GetNearest(Vector3::zero, 4.5f), rock);
    EXPECT_EQ(Destructible::GetNearest(Vector3::zero, 4), nullptr) << "strictly within range";
    // Switched off, the rock still exists but is skipped even when it lies well within range.
    rock->GetSelectable()->SetActive(false, false);
    EXPECT_EQ(Destructible::GetNearest(Vector3::zero, 10), nullptr);

    // Made without a scene object, which is enough here because only the team groups are compared.
    // Two null groups count as the same team, and a null against a set group as different ones.
    Destructible other;
    EXPECT_FALSE(rock->IsOtherTeam(other)) << "both without a team";
    other.team_group = std::make_shared<GroupData>();
    EXPECT_TRUE(rock->IsOtherTeam(other));
}

}  // namespace
}  // namespace Tillora

/*
 * Characters made from one goat template are ordered to attack posts, each other and players, and
 * listeners record when strikes start, when they land and who dealt them. Each test starts the
 * world, creates the fighters, gives the orders and then runs frames, since a strike is resolved
 * by later updates and not by the order itself. Tests that are not about the cooldown set it to 0
 * so that the first strike starts almost at once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/PlayerCombatServices.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// Events fall on frame ends, so the timing checks allow two of these steps, about 0.067 s.
constexpr float kFrame = 1.0f / 30;

Character* Goat(PastureWorld& w, Vector3 pos) { return Character::Create(*w.goat, pos, platform::Quaternion::identity); }

// A post of 100 hit points that writes the time of each hit.
struct Post {
    Destructible* d = nullptr;
    std::vector<float> hits;
    Post(PastureWorld& w, Vector3 pos) {
        platform::SceneObject& o = w.g.world.CreateObject("Post");
        o.transform().SetPosition(pos);
        o.AddComponent<platform::BoxCollider>().size = {0.4f, 1, 0.4f};
        o.AddComponent<Selectable>();
        d = &o.AddComponent<Destructible>();
        d->hit_range = 0.5f;
        // The listener captures this, so a Post must stay where it was built for as long as its
        // object can be hit.
        d->onDamaged.AddListener([this] { hits.push_back(platform::Time::time()); });
    }
};

// Registered under a player's id for exactly its own lifetime. Copying is deleted because a copy
// would skip Add and still call Remove when destroyed.
class FakeCombat : public PlayerCombatServices {
public:
    explicit FakeCombat(int id) { PlayerCombats().Add(id, *this); }
    ~FakeCombat() override { PlayerCombats().Remove(*this); }
    FakeCombat(const FakeCombat&) = delete;
    FakeCombat& operator=(const FakeCombat&) = delete;
    std::vector<int> taken;
    void TakeDamage(int damage) override { taken.push_back(damage); }
};

// With the defaults a new character strikes once its cooldown has passed since its creation,
// lands the hit half a second later, and starts strikes 4 s apart.
TEST(CharacterAttack, HitsAfterTheWindupAndStrikesAgainAfterDurationAndCooldown) {
    PastureWorld w;
    w.Start();
    Post post(w, {0, 0, 1.2f});
    Character* goat = Goat(w, {0, 0, 0});
    // The first cooldown is counted from the creation, so the birth time is the base for the first
    // strike.
    const float born = platform::Time::time();
    std::vector<float> starts;
    goat->onAttack.AddListener([&starts] { starts.push_back(platform::Time::time()); });
    std::vector<Character*> attackers;
    post.d->onDamagedByCharacter.AddListener([&attackers](Character& c) { attackers.push_back(&c); });
    goat->Attack(post.d);
    // Strikes start at about 3 and 7 s and land at 3.5 and 7.5 s. A third would start at 11 s, so
    // 8.5 s holds exactly two.
    w.g.Run(8.5f, kFrame);

    ASSERT_EQ(starts.size(), 2u);
    ASSERT_EQ(post.hits.size(), 2u);
    EXPECT_NEAR(starts[0] - born, 3, 2 * kFrame);
    EXPECT_NEAR(starts[1] - starts[0], 4, 2 * kFrame);
    EXPECT_NEAR(post.hits[0] - starts[0], 0.5f, 2 * kFrame);
    EXPECT_NEAR(post.hits[1] - starts[1], 0.5f, 2 * kFrame);
    // Two hits of 10 points each take the post from 100 to 80.
    EXPECT_EQ(post.d->hp, 80);
    EXPECT_EQ(attackers, (std::vector<Character*>{goat, goat})) << "the post hears who struck it";
    EXPECT_LT(Vector3::Distance(goat->transform().position(), {0, 0, 0}), 0.3f) << "it was in reach and held its place";
}

TEST(CharacterAttack, ATargetThatSteppedAwayBeforeTheWindupIsMissed) {
    PastureWorld w;
    w.Start();
    Post post(w, {0, 0, 1.2f});
    Character* goat = Goat(w, {0, 0, 0});
    goat->attack_cooldown = 0;
    goat->Attack(post.d);
    ASSERT_TRUE(w.RunUntil(1, [&] { return goat->is_attacking; }));
    // Moved after the strike has begun but before it lands, which shows that reach is tested again
    // at the moment of the hit.
    post.d->transform().SetPosition({0, 0, 6});
    w.g.Run(0.6f, kFrame);
    // The flag means that the strike has been dealt with, not that it did damage: it is set on a
    // miss too.
    EXPECT_TRUE(goat->attack_hit) << "the strike was resolved";
    EXPECT_TRUE(post.hits.empty());
    EXPECT_EQ(post.d->hp, 100);
}

TEST(CharacterAttack, OrdersThatCannotBeObeyedChangeNothing) {
    PastureWorld w;
    w.Start();
    Post post(w, {0, 0, 1.2f});
    Character* goat = Goat(w, {0, 0, 0});
    goat->Attack(goat->GetDestructible());
    EXPECT_FALSE(goat->HasTarget()) << "never its own destructible";
    // The cast picks the overload, since Attack also accepts a player and a bare nullptr would not
    // say which is meant.
    goat->Attack(static_cast<Destructible*>(nullptr));
    goat->Follow(nullptr);
    goat->Escape(nullptr);
    EXPECT_FALSE(goat->HasTarget());
    // Switching attacks off refuses only attack orders. Following the same post still gives the
    // goat a target, though not an attack target.
    goat->attack_enabled = false;
    goat->Attack(post.d);
    EXPECT_FALSE(goat->HasTarget());
    goat->Follow(&post.d->gameObject());
    EXPECT_TRUE(goat->HasTarget());
    EXPECT_FALSE(goat->HasAttackTarget());
}

// Killed by another character: its body freezes where it died (mid-air too), its colliders go,
// its watchers hear of it, and every player counts one kill of its kind.
TEST(CharacterDeath, ABodyFreezesWhereItDiedAndEveryPlayerCountsTheKill) {
    PastureWorld w;
    w.Start();
    fixtures::FakePlayerCharacter first(0), second(1);
    Character* wolf = Goat(w, {0, 0, 0});
    Character* prey = Goat(w, {0, 0, 1.2f});
    // A long delay keeps the dead body in the world, so its rigid body, colliders and position can
    // still be read.
    prey->GetDestructible()->destroy_delay = 30;
    prey->move_enabled = false;
    int deaths = 0;
    prey->onDeath.AddListener([&deaths] { ++deaths; });
    wolf->attack_cooldown = 0;
    // With no cooldown the strikes follow about 0.6 s apart, so the kill fits into the ten seconds
    // allowed below.
    wolf->attack_duration = 0.6f;
    wolf->Attack(prey->GetDestructible());
    ASSERT_TRUE(w.RunUntil(10, [&] { return prey->IsDead(); }));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(prey->rigid->isKinematic);
    EXPECT_EQ(prey->GetMove(), Vector3::zero);
    for (const auto& c : prey->colliders) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(PlayerCharacterData::Get(0)->GetKillCount("goat"), 1);
    EXPECT_EQ(PlayerCharacterData::Get(1)->GetKillCount("goat"), 1);
    // The wolf drops its target in a later update, not within the killing hit.
    w.g.Run(0.2f, kFrame);
    EXPECT_FALSE(wolf->HasTarget()) << "the attacker stops once its target died";

    // One shot in mid-air stays there.
    Character* bird = Goat(w, {4, 3, 0});
    bird->GetDestructible()->destroy_delay = 30;
    w.g.Run(0.05f, kFrame);
    // Taken after a short fall, so the body must stop at this point in the air and neither drop on
    // nor return to its start.
    const Vector3 at = bird->transform().position();
    bird->Kill();
    w.g.Run(1, kFrame);
    EXPECT_LT(Vector3::Distance(bird->transform().position(), at), 0.01f);
    // This death came from a direct Kill with no attacker, and it is counted as well: one for the
    // prey and one for the bird.
    EXPECT_EQ(PlayerCharacterData::Get(0)->GetKillCount("goat"), 2);
}

// The player's combat part takes the strike; without one the strike is only logged.
TEST(CharacterAttack, AStrikeOnAPlayerGoesToItsCombatPart) {
    PastureWorld w;
    w.Start();
    // Only id 0 has a FakeCombat. The two pairs stand 6 units apart, and each attacker has its own
    // player within reach.
    fixtures::FakePlayerCharacter hero(0, {0, 0, 0.8f});
    fixtures::FakePlayerCharacter other(1, {6, 0, 0.8f});
    FakeCombat combat(0);
    Character* goat = Goat(w, {0, 0, 0});
    Character* ram = Goat(w, {6, 0, 0});
    goat->attack_cooldown = ram->attack_cooldown = 0;
    goat->Attack(&hero);
    ram->Attack(&other);
    ASSERT_TRUE(goat->HasAttackTarget());
    platform::LogCapture log;
    // Long enough for the hit at 0.5 s but too short for a second strike, so exactly one entry of
    // 10 is expected.
    w.g.Run(0.7f, kFrame);
    EXPECT_EQ(combat.taken, (std::vector<int>{10}));
    EXPECT_TRUE(log.Contains("player 1")) << "a player without a combat part";

    // Death is noticed in two places: the update lets go of a target that has died, and Attack
    // refuses one that is already dead.
    hero.dead = true;
    w.g.Run(0.1f, kFrame);
    EXPECT_FALSE(goat->HasTarget()) << "a dead player is let go";
    goat->Attack(&hero);
    EXPECT_FALSE(goat->HasTarget());
}

}  // namespace
}  // namespace Tillora

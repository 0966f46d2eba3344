/*
 * Puts a player through walking, pauses, attacks, damage, death and timed actions, and reads what
 * the animation driver writes to the Animator. Puppet assembles that player, with the animator on
 * a child object and the driver on the player itself. Lasting values such as Move are read after
 * frames have run, while attack and damage triggers arrive by event and can be read straight after
 * it. The last test leaves the animator out and checks that the driver then stays off and
 * unsubscribed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "tests/tillora/player/fixtures/AttributeWorld.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/player/anim/PlayerCharacterAnim.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"
#include "tillora/player/seams/PlayerWeaponVisualPart.h"

namespace Tillora {
namespace {

using fixtures::Attribute;
using fixtures::AttributeWorld;
using platform::Vector3;

// Every parameter the driver sets by default, and no transitions, so triggers stay set until read.
std::shared_ptr<platform::AnimatorController> AllParameters() {
    auto c = std::make_shared<platform::AnimatorController>();
    for (const char* b : {"Move", "Craft", "Sleep", "Fish", "Ride", "Swim", "Climb"}) c->AddBool(b);
    for (const char* f : {"MoveX", "MoveZ", "AttackSpeed"}) c->AddFloat(f);
    // "Shoot" and "Swing" are the names the weapon cases below give; "Attack" is what the driver
    // falls back on.
    for (const char* t : {"Attack", "Take", "Build", "Damaged", "Death", "Dig", "Water", "Hoe", "Shoot", "Swing"}) c->AddTrigger(t);
    c->AddState("Idle");
    return c;
}

// The weapon in hand names its own attack triggers.
class WeaponVisual : public platform::Behaviour, public PlayerWeaponVisualPart {
public:
    // An empty name means that the weapon has no trigger for that kind of attack.
    std::string melee, ranged;
    std::string WeaponAttackAnim(bool is_ranged) const override { return is_ranged ? ranged : melee; }
};

// A player with attributes, a dying combat part, an inventory, an animator on a child and the driver.
struct Puppet {
    AttributeWorld w;
    platform::Animator* animator = nullptr;
    PlayerCharacterAnim* anim = nullptr;
    PlayerCharacterInventory* inventory = nullptr;

    // `setup` may be left empty. The callback runs within Spawn, so the three pointers are filled
    // in by the time the constructor returns.
    explicit Puppet(const std::function<void(PlayerCharacter&)>& setup = {}) {
        w.Spawn({Attribute(AttributeType::Health)}, {}, [&](PlayerCharacter& p) {
            platform::SceneObject& model = w.world.CreateObject("Model", &p.gameObject());
            animator = &model.AddComponent<platform::Animator>();
            animator->SetRuntimeAnimatorController(AllParameters());
            // Set up first, so a stand-in weapon visual answers before the inventory's own.
            if (setup) setup(p);
            inventory = &p.gameObject().AddComponent<PlayerCharacterInventory>();
            anim = &p.gameObject().AddComponent<PlayerCharacterAnim>();
        });
    }
    PlayerCharacter& Player() const { return *w.player; }
    // Reading a trigger this way doesn't clear it. Once fired it stays true for the rest of the
    // test, so a second firing of the same trigger can't be told from the first.
    bool Fired(const std::string& trigger) const { return animator->GetBool(trigger); }
};

TEST(PlayerCharacterAnim, WalkingSetsMoveAndTheForwardPartUntilThePlayerStops) {
    Puppet p;
    p.w.Run(0.2f);
    EXPECT_FALSE(p.animator->GetBool("Move"));
    EXPECT_FLOAT_EQ(p.animator->GetFloat("MoveZ"), 0) << "standing still";

    // The target lies straight ahead along z, so the forward part rises while the side part stays
    // near 0.
    p.Player().MoveTo({0, 0, 6});
    p.w.Run(0.6f);
    EXPECT_TRUE(p.animator->GetBool("Move"));
    EXPECT_GT(p.animator->GetFloat("MoveZ"), 0.5f);
    EXPECT_NEAR(p.animator->GetFloat("MoveX"), 0, 0.05f);

    // Long enough to arrive, after which both the flag and the forward part must fall back.
    p.w.Run(3);
    EXPECT_FALSE(p.animator->GetBool("Move"));
    EXPECT_NEAR(p.animator->GetFloat("MoveZ"), 0, 0.05f);
}

// The move relative to the facing, read during a narrative pause, which holds the body as it is.
struct DirectionCase {
    std::string name;
    Vector3 facing;
    Vector3 move;   // fraction of the move speed, by direction
    float x, z;
};
void PrintTo(const DirectionCase& c, std::ostream* os) { *os << c.name; }

class MoveDirection : public testing::TestWithParam<DirectionCase> {};

TEST_P(MoveDirection, SplitsTheMoveIntoSideAndForwardParts) {
    const DirectionCase& c = GetParam();
    Puppet p;
    p.w.Run(0.1f);
    // With the scripts paused, the player doesn't replace the facing and move written by hand
    // below before the driver reads them.
    p.w.game->PauseScripts();
    p.Player().facing = c.facing;
    // The parameters are fractions of the move speed: half of `move_speed` straight ahead has to
    // come out as MoveZ 0.5, whatever the speed is.
    p.Player().move = c.move * p.Player().move_speed;
    p.Player().is_sleep = true;
    p.w.world.Step(0.02f);
    EXPECT_NEAR(p.animator->GetFloat("MoveX"), c.x, 1e-4f);
    EXPECT_NEAR(p.animator->GetFloat("MoveZ"), c.z, 1e-4f);
    EXPECT_FALSE(p.animator->GetBool("Move")) << "a narrative scene stops the walk";
    EXPECT_TRUE(p.animator->GetBool("Sleep")) << "but not the lasting states";
    EXPECT_TRUE(p.animator->enabled());
}

// MoveX is positive to the player's right and MoveZ is positive ahead. In "Backwards" the player
// faces +x and moves along -x, so the forward part is -1 and the side part 0, although the
// movement in the world is along x.
INSTANTIATE_TEST_SUITE_P(
    Cases, MoveDirection,
    testing::Values(DirectionCase{"Ahead", {0, 0, 1}, {0, 0, 1}, 0, 1}, DirectionCase{"HalfSpeedAhead", {0, 0, 1}, {0, 0, 0.5f}, 0, 0.5f},
                    DirectionCase{"ToTheRight", {0, 0, 1}, {1, 0, 0}, 1, 0}, DirectionCase{"ToTheLeft", {0, 0, 1}, {-1, 0, 0}, -1, 0},
                    DirectionCase{"Backwards", {1, 0, 0}, {-1, 0, 0}, 0, -1}, DirectionCase{"Still", {0, 0, 1}, {0, 0, 0}, 0, 0}),
    [](const testing::TestParamInfo<DirectionCase>& info) { return info.param.name; });

TEST(PlayerCharacterAnim, ThePauseMenuFreezesTheAnimator) {
    Puppet p;
    p.w.Run(0.1f);
    // Unlike PauseScripts, which leaves the animator enabled, this pause switches it off, and
    // Unpause has to bring it back.
    p.w.game->Pause();
    p.w.Run(0.1f);
    EXPECT_FALSE(p.animator->enabled());
    p.w.game->Unpause();
    p.w.Run(0.1f);
    EXPECT_TRUE(p.animator->enabled());
}

// One weapon set-up and the trigger it should fire. Without a visual, `melee` and `ranged` are not
// used.
struct AttackCase {
    std::string name;
    bool with_visual;
    std::string melee, ranged;
    bool is_ranged;
    std::string trigger;
};
void PrintTo(const AttackCase& c, std::ostream* os) { *os << c.name; }

class AttackTrigger : public testing::TestWithParam<AttackCase> {};

TEST_P(AttackTrigger, SetsTheAttackSpeedThenTheWeaponsOrThePlayersTrigger) {
    const AttackCase& c = GetParam();
    Puppet p([&c](PlayerCharacter& player) {
        if (!c.with_visual) return;
        WeaponVisual& visual = player.gameObject().AddComponent<WeaponVisual>();
        visual.melee = c.melee;
        visual.ranged = c.ranged;
    });
    // Set after the player was built, so the driver has to pick up the speed from the combat part
    // later than that.
    p.w.combat->anim_speed = 1.5f;
    p.w.Run(0.1f);
    // Raised by hand with a null target: the choice of trigger depends on `is_ranged` and the
    // weapon, not on who is hit.
    p.w.combat->onAttack.Invoke(nullptr, c.is_ranged);
    EXPECT_FLOAT_EQ(p.animator->GetFloat("AttackSpeed"), 1.5f);
    EXPECT_TRUE(p.Fired(c.trigger));
    // A weapon's own trigger replaces the general one; both firing would play two attacks.
    if (c.trigger != "Attack") {
        EXPECT_FALSE(p.Fired("Attack"));
    }
}

// "WeaponWithoutMeleeName" has a ranged name but strikes in melee: the driver must fall back on
// "Attack" and not borrow "Shoot".
INSTANTIATE_TEST_SUITE_P(
    Cases, AttackTrigger,
    testing::Values(AttackCase{"BareHands", false, "", "", false, "Attack"},
                    AttackCase{"WeaponWithoutMeleeName", true, "", "Shoot", false, "Attack"},
                    AttackCase{"RangedWeapon", true, "", "Shoot", true, "Shoot"},
                    AttackCase{"MeleeWeapon", true, "Swing", "", false, "Swing"}),
    [](const testing::TestParamInfo<AttackCase>& info) { return info.param.name; });

TEST(PlayerCharacterAnim, HurtAndDyingOfHungerPlayTheirTriggers) {
    Puppet p;
    p.w.Run(0.1f);
    p.w.combat->onDamaged.Invoke();
    EXPECT_TRUE(p.Fired("Damaged"));
    EXPECT_FALSE(p.Fired("Death"));

    // Death is reached indirectly: only the health is set to 0, and the run lets the combat part
    // die of it, which then plays the trigger.
    p.w.Set(AttributeType::Health, 0);
    p.w.Run(0.1f);
    EXPECT_TRUE(p.w.combat->dead);
    EXPECT_TRUE(p.Fired("Death"));
}

TEST(PlayerCharacterAnim, TakesAndTimedActionsPlayTheNamesTheyAreGivenAndAnEmptyNameNothing) {
    Puppet p;
    // Emptied before the first frame and before anything is taken, so no earlier "Take" can have
    // been set.
    p.anim->take_anim = "";
    p.w.Run(0.1f);
    fixtures::FakeWorldItem berry(nullptr, 1, "berry-1");
    // The empty name is tried by two routes, the inventory's take event and a timed action on the
    // player.
    p.inventory->onTakeItem.Invoke(berry);
    p.Player().TriggerAnim(p.anim->TakeAnim(), {0, 0, 1}, 0);
    EXPECT_FALSE(p.Fired("Take")) << "an empty name sets nothing";
    // The player hands out the driver as a PlayerAnimPart, so the pointer is converted to that
    // base before comparing.
    EXPECT_EQ(p.Player().Animation(), static_cast<PlayerAnimPart*>(p.anim));
    p.Player().TriggerAnim(p.Player().Animation()->HoeAnim(), {0, 0, 1}, 0);
    EXPECT_TRUE(p.Fired("Hoe"));
}

TEST(PlayerCharacterAnim, WithoutAnAnimatorItSwitchesItselfOffForGood) {
    AttributeWorld w;
    PlayerCharacterAnim* anim = nullptr;
    w.Spawn({Attribute(AttributeType::Health)}, {}, [&anim](PlayerCharacter& p) { anim = &p.gameObject().AddComponent<PlayerCharacterAnim>(); });
    w.Run(0.1f);
    EXPECT_FALSE(anim->enabled());
    // The disabled component still exists, so it is the absence of listeners that shows events
    // can't reach it.
    EXPECT_EQ(w.combat->onDeath.ListenerCount(), 0u) << "nothing was subscribed";
    w.player->TriggerAnim("Dig", {0, 0, 1}, 0);   // harmless
}

}  // namespace
}  // namespace Tillora

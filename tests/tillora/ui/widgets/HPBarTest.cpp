/*
 * Damages objects by writing their hit points or by a real strike, steps the world, and reads the
 * bar's fill, opacity and facing. The bar comes from a template built here: a destructible
 * instantiates it as its child after damage, and the bar then finds its target among its parents.
 * Two tests instantiate it directly instead, one apart from its target and one under an object
 * without hit points. A change shows only after a step, so each check follows at least one.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "tillora/ui/widgets/HPBar.h"
#include "tillora/world/characters/Character.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/destruct/Destructible.h"

namespace Tillora {
namespace {

using platform::Ref;
using platform::SceneObject;
using platform::Vector3;

// The bar template as a destructible instantiates it: a canvas root with the bar component, a
// faded group and the fill image.
std::shared_ptr<platform::Template> BarTemplate() {
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "HPBar";
    // The callback fills in the reference for each instance, since the template has no live image
    // to point to; the path starts with the root's own name.
    tpl->root.With<HPBar>([](HPBar& bar, platform::BuildContext& ctx) {
        bar.fill = ctx.FindByPath("HPBar/Group/Fill")->GetComponent<platform::Image>();
    });
    tpl->root.AddChild("Group").With<platform::CanvasGroup>().AddChild("Fill").With<platform::Image>();
    return tpl;
}

// A rock of 100 hit points that makes its bar from the template once it is damaged.
struct RockWorld {
    platform::World world;
    Destructible* rock = nullptr;

    RockWorld() {
        SceneObject& cam = world.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<platform::Camera>();
        // The pitch of 30 degrees matters: a bar that copied the camera's full rotation would
        // tilt, and the facing test would notice.
        cam.transform().SetRotation(platform::Quaternion::Euler(30, 90, 0));   // looking down along +x
        SceneObject& o = world.CreateObject("Rock");
        rock = &o.AddComponent<Destructible>();
        rock->hp_bar = BarTemplate();
        // Lets the rock start at full health, before a test lowers its hit points.
        world.Step(0.02f);
    }
    HPBar* Bar() const { return rock->GetComponentInChildren<HPBar>(true); }
    // Needs an existing bar, as Fill does: both go through Bar(), which is null until the rock has
    // been damaged.
    float Alpha() const { return Bar()->GetComponentInChildren<platform::CanvasGroup>(true)->alpha; }
    float Fill() const { return Bar()->fill->fillAmount; }
};

// One row: hit points out of 100, whether the bar is visible, and the fill, which is hp / 100.
struct HpCase {
    int hp;
    bool shown;
    float fill;
    friend void PrintTo(const HpCase& c, std::ostream* os) { *os << "hp" << c.hp; }
};

class HPBarShows : public testing::TestWithParam<HpCase> {};

// The destructible makes the bar once damaged and never names itself as its target: the bar finds
// it above itself. Only a damaged, living object shows its bar.
TEST_P(HPBarShows, OnlyWhileDamagedAndAlive) {
    const HpCase& c = GetParam();
    RockWorld r;
    ASSERT_EQ(r.Bar(), nullptr) << "no bar at full health";
    // Damage comes first so that a bar exists; otherwise the rows with 100 and 0 would have
    // nothing to read.
    r.rock->hp = 50;
    r.world.Step(0.02f);
    ASSERT_NE(r.Bar(), nullptr);
    r.rock->hp = c.hp;
    r.world.Step(0.02f);
    EXPECT_EQ(r.Bar()->target.get(), r.rock);
    EXPECT_FLOAT_EQ(r.Fill(), c.fill);
    // Compared exactly after one step: the bar switches between shown and hidden without a gradual
    // fade.
    EXPECT_EQ(r.Alpha(), c.shown ? 1.f : 0.f);
}

// The rows sit on both sides of each limit: 100 and 99 for damaged, 1 and 0 for alive. At 0 the
// bar is hidden but still there, because only hp is written here and not the dead flag.
INSTANTIATE_TEST_SUITE_P(Table, HPBarShows,
                         testing::Values(HpCase{100, false, 1.f}, HpCase{99, true, 0.99f}, HpCase{50, true, 0.5f},
                                         HpCase{1, true, 0.01f}, HpCase{0, false, 0.f}),
                         [](const testing::TestParamInfo<HpCase>& info) { return "Hp" + std::to_string(info.param.hp); });

TEST(HPBar, FollowsTheHitPointsAndFacesTheCamera) {
    RockWorld r;
    r.rock->hp = 80;
    r.world.StepFrames(2, 0.02f);
    EXPECT_FLOAT_EQ(r.Fill(), 0.8f);
    r.rock->hp = 30;
    r.world.Step(0.02f);
    EXPECT_FLOAT_EQ(r.Fill(), 0.3f);
    // The camera looks along about (0.87, -0.5, 0); without its height and scaled back to length 1
    // that is (1, 0, 0).
    const Vector3 forward = r.Bar()->transform().forward();
    EXPECT_NEAR(forward.x, 1, 1e-4f) << "looks along the camera's flat facing";
    EXPECT_NEAR(forward.y, 0, 1e-4f);
}

TEST(HPBar, RemovesItselfWhenItsTargetDiesOrGoes) {
    RockWorld r;
    r.rock->hp = 40;
    r.world.StepFrames(2, 0.02f);
    Ref<SceneObject> bar = &r.Bar()->gameObject();
    // The hit points stay at 40, so it is the flag alone that removes the bar.
    r.rock->dead = true;
    r.world.Step(0.02f);
    EXPECT_FALSE(bar) << "a dead target's bar is removed";

    // A bar standing apart from its target, whose object is destroyed.
    SceneObject& post = r.world.CreateObject("Post");
    Destructible& target = post.AddComponent<Destructible>();
    SceneObject& loose = r.world.Instantiate(*BarTemplate());
    // Set by hand, since this bar has no parent to search. Destroying the post does not take it
    // along either, so the bar must notice the loss itself.
    loose.GetComponent<HPBar>()->target = &target;
    r.world.Step(0.02f);
    Ref<SceneObject> loose_ref = &loose;
    r.world.Destroy(post);
    r.world.StepFrames(2, 0.02f);
    EXPECT_FALSE(loose_ref);
}

TEST(HPBar, AZeroMaximumShowsAnEmptyHiddenBar) {
    platform::World world;
    SceneObject& o = world.CreateObject("Husk");
    o.SetActive(false);
    Destructible& husk = o.AddComponent<Destructible>();
    husk.hp = 0;
    o.SetActive(true);   // the maximum is taken at creation: 0
    SceneObject& bar = world.Instantiate(*BarTemplate(), &o);
    world.StepFrames(2, 0.02f);
    ASSERT_EQ(husk.GetMaxHP(), 0);
    // A plain 0 / 0 would give NaN, which equals nothing, so this check also fails if the maximum
    // is not tested before dividing.
    EXPECT_EQ(bar.GetComponent<HPBar>()->fill->fillAmount, 0.f);
    EXPECT_EQ(bar.GetComponentInChildren<platform::CanvasGroup>(true)->alpha, 0.f);
}

// A creature struck by another shows its bar: the strike reaches it through its destructible.
TEST(HPBar, ACharacterStruckByAnotherShowsItsBar) {
    RockWorld r;   // its camera
    auto creature = [&r](const char* name, Vector3 pos) -> Character& {
        SceneObject& o = r.world.CreateObject(name);
        // Built while inactive, so that the components find each other and the 30 hit points when
        // they start.
        o.SetActive(false);
        o.transform().SetPosition(pos);
        o.AddComponent<platform::Rigidbody>().useGravity = false;
        o.AddComponent<platform::CapsuleCollider>().center = {0, 1, 0};
        o.AddComponent<Selectable>();
        Destructible& d = o.AddComponent<Destructible>();
        d.hp = 30;
        d.hp_bar = BarTemplate();
        Character& c = o.AddComponent<Character>();
        // With gravity off as well, the creatures keep their height although there is no ground.
        c.fall_speed = 0;
        o.SetActive(true);
        return c;
    };
    Character& wolf = creature("Wolf", {0, 0, 0});
    Character& sheep = creature("Sheep", {0, 0, 1.5f});
    wolf.attack_cooldown = 0;
    wolf.Attack(sheep.GetDestructible());
    // One second, in which exactly one strike of 10 lands: 30 becomes 20, and a second strike
    // would leave 10.
    r.world.StepFrames(30, 1.0f / 30);

    ASSERT_EQ(sheep.GetDestructible()->hp, 20);
    HPBar* bar = sheep.GetComponentInChildren<HPBar>(true);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->target.get(), sheep.GetDestructible());
    EXPECT_NEAR(bar->fill->fillAmount, 2.f / 3, 1e-4f);
    EXPECT_EQ(bar->GetComponentInChildren<platform::CanvasGroup>(true)->alpha, 1.f);
    EXPECT_EQ(wolf.GetComponentInChildren<HPBar>(true), nullptr) << "the unhurt one shows none";
}

}  // namespace
}  // namespace Tillora

/*
 * Checks when a trap springs, whom it hurts and how it wears. A trap counts time from its placing
 * or re-arming and springs no earlier than two seconds later; then it swaps its armed model for
 * the sprung one, damages the character that set it off and stays inactive until Activate. A
 * target group narrows down who can set it off. The last test calls Trigger directly on a built
 * trap and reads the durability from its saved record.
 */
#include <gtest/gtest.h>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "tests/tillora/world/fixtures/PastureWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/traps/Trap.h"

namespace Tillora {
namespace {

using fixtures::PastureWorld;
using platform::Vector3;

// Plain pointers into the current world, which owns the objects; they are valid no longer than
// that world.
struct TrapScene {
    Trap* trap = nullptr;
    platform::SceneObject* armed = nullptr;
    platform::SceneObject* sprung = nullptr;
};

// A trap of the given damage: a trigger box of 1 x 1 x 1 standing on the ground at `pos`.
TrapScene MakeTrap(const Vector3& pos, int damage) {
    platform::World& world = platform::World::Current();
    platform::SceneObject& obj = world.CreateObject("Trap");
    obj.transform().SetPosition(pos);
    auto& box = obj.AddComponent<platform::BoxCollider>();
    box.isTrigger = true;
    box.center = {0, 0.5f, 0};
    box.size = {1, 1, 1};
    TrapScene s;
    // Both models are children of the trap object, and the trap shows one of them at a time
    // according to its state.
    s.armed = &world.CreateObject("Armed", &obj);
    s.sprung = &world.CreateObject("Sprung", &obj);
    s.trap = &obj.AddComponent<Trap>();
    s.trap->damage = damage;
    s.trap->active_model = s.armed;
    s.trap->triggered_model = s.sprung;
    return s;
}

TEST(TrapCatch, SpringsOnlyAfterTwoSecondsThenHurtsTheCaughtAnimalAndWaitsToBeRearmed) {
    PastureWorld p;
    p.Start();
    TrapScene s = MakeTrap({5, 0, 5}, 12);
    p.g.Run(0.1f);
    EXPECT_TRUE(s.armed->activeSelf());
    EXPECT_FALSE(s.sprung->activeSelf());

    Character* early = Character::Create(*p.goat, {5, 0, 5});
    ASSERT_NE(early, nullptr);
    p.g.Run(0.2f);
    EXPECT_TRUE(s.trap->IsActive()) << "a trap placed less than 2 s ago does not spring";
    // Moved out of the box before the two seconds are over, so that the next springing can be put
    // down to the second goat.
    early->transform().SetPosition({-8, 0, -8});
    p.g.Run(2);

    Character* caught = Character::Create(*p.goat, {5, 0, 5});
    // A Ref rather than a pointer, since the damage may destroy the goat and its components.
    platform::Ref<Destructible> body = caught->GetDestructible();
    p.g.Run(0.1f);
    ASSERT_FALSE(s.trap->IsActive());
    EXPECT_FALSE(s.armed->activeSelf());
    EXPECT_TRUE(s.sprung->activeSelf());
    ASSERT_TRUE(body);
    EXPECT_EQ(body->hp, 30 - 12);
    EXPECT_EQ(early->GetDestructible()->hp, 30) << "the first animal walked in too early";

    s.trap->Activate();
    EXPECT_TRUE(s.trap->IsActive());
    // Re-arming starts the two-second wait over from zero.
    EXPECT_EQ(s.trap->trigger_timer, 0);
    EXPECT_TRUE(s.armed->activeSelf());
    EXPECT_FALSE(s.sprung->activeSelf());
    // Calls the trap directly, which shows that the wait is enforced in Trigger itself and not
    // just on contact.
    s.trap->Trigger(caught);
    EXPECT_TRUE(s.trap->IsActive()) << "re-armed less than 2 s ago";
}

TEST(TrapCatch, ADeadlyTrapKillsWithoutAttackerEventsAndSkipsCharactersOutsideItsGroup) {
    PastureWorld p;
    p.Start();
    TrapScene s = MakeTrap({5, 0, 5}, 50);
    // A new group that the goat does not belong to.
    s.trap->target_group = std::make_shared<GroupData>();
    // Longer than the two-second wait, so the group is the one thing left that can hold the trap
    // back.
    p.g.Run(2.2f);

    Character* stranger = Character::Create(*p.goat, {5, 0, 5});
    p.g.Run(0.1f);
    EXPECT_TRUE(s.trap->IsActive()) << "the goat is not of the trap's group";
    stranger->transform().SetPosition({-8, 0, -8});
    p.g.Run(0.1f);

    // Without a group the trap takes the goat as well.
    s.trap->target_group = nullptr;
    Character* goat = Character::Create(*p.goat, {5, 0, 5});
    platform::Ref<Destructible> body = goat->GetDestructible();
    int attacked = 0;
    body->onDamagedByCharacter.AddListener([&attacked](Character&) { ++attacked; });
    body->onDamagedByPlayer.AddListener([&attacked](PlayerCharacterServices&) { ++attacked; });
    p.g.Run(0.1f);
    EXPECT_FALSE(s.trap->IsActive());
    // 50 damage exceeds the goat's 30 hp. By now the body may be gone or still be there marked as
    // dead, and either counts as killed.
    EXPECT_TRUE(!body || body->dead);
    EXPECT_EQ(attacked, 0);
}

// A durability type and the durability left of 3 after two springings. PrintTo lets googletest
// describe the case readably when it fails.
struct WearCase {
    DurabilityType type;
    float after_two_catches;
    friend void PrintTo(const WearCase& c, std::ostream* os) {
        *os << "durability type " << static_cast<int>(c.type) << ", left " << c.after_two_catches;
    }
};

class TrapWear : public testing::TestWithParam<WearCase> {};

TEST_P(TrapWear, EachSpringingWearsAUsageCountTrapByOne) {
    PastureWorld p;
    p.Start();
    auto data = std::make_shared<ConstructionData>();
    data->id = "trap";
    data->durability_type = GetParam().type;
    data->durability = 3;
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "Trap";
    // The construction has no collider of its own here, because the loop below springs the trap by
    // direct calls.
    tpl->root.With<UniqueID>().With<Selectable>().With<Construction>().With<Trap>();
    data->construction_prefab = tpl;
    Construction* built = Construction::Create(*data, {5, 0, 5});
    ASSERT_NE(built, nullptr);
    Trap* trap = built->GetComponent<Trap>();
    auto record = p.g.Data().GetConstructed(built->GetUID());
    ASSERT_TRUE(record);
    EXPECT_FLOAT_EQ(record->durability, 3);

    // Each round waits out the two seconds, springs the trap, tries again while it is sprung and
    // re-arms it. The second try must not wear it: a usage count goes 3, 2, 1, whereas four
    // counted calls would leave it at -1.
    for (int i = 0; i < 2; ++i) {
        p.g.Run(2.1f);
        // Null is accepted: the trap springs and wears without having caught anyone.
        trap->Trigger(nullptr);
        EXPECT_FALSE(trap->IsActive());
        trap->Trigger(nullptr);
        trap->Activate();
    }
    EXPECT_FLOAT_EQ(p.g.Data().GetConstructed(built->GetUID())->durability, GetParam().after_two_catches);
}

INSTANTIATE_TEST_SUITE_P(Table, TrapWear,
                         testing::Values(WearCase{DurabilityType::UsageCount, 1},
                                         WearCase{DurabilityType::None, 3}),
                         [](const testing::TestParamInfo<WearCase>& info) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique, so the type's number serves as the suffix.
                             return "Type" + std::to_string(static_cast<int>(info.param.type));
                         });

}  // namespace
}  // namespace Tillora

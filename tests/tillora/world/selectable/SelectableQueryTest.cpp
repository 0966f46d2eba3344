/*
 * Covers how selectables are found and how they leave and re-enter the searches. A table of
 * candidates drives the three nearest-object queries, and single tests cover the closest point on
 * a collider, the switching done by the optimiser, and hovering. The queries read registries
 * shared by all selectables, so each test opens its own WorldScope before it adds objects. Order
 * of registration matters throughout, because it decides ties.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/ids/UniqueID.h"

namespace Tillora {
namespace {

using platform::Vector3;
using Type = SelectableType;

enum class Query { Nearest, Group, AutoInteract };

struct Candidate {
    Type type;
    float distance;   // along +x from the origin
};

// One search from the origin. The candidates are created in list order, so expected is both an
// index into the list and a place in the order of registration.
struct NearestCase {
    const char* name;
    Query query;
    float range;
    std::vector<Candidate> candidates;   // in registration order
    int expected;                        // index, or -1 for none
    friend void PrintTo(const NearestCase& c, std::ostream* os) { *os << c.name; }
};

class SelectableNearest : public testing::TestWithParam<NearestCase> {};

TEST_P(SelectableNearest, KeepsTheFirstStrictlyNearerCandidateWithHandicaps) {
    const NearestCase& c = GetParam();
    fixtures::WorldScope w;
    auto group = std::make_shared<GroupData>();
    auto action = std::make_shared<SAction>();
    std::vector<Selectable*> made;
    // Every candidate gets the same group and an action, so it qualifies for the group and
    // automatic queries as far as these go. That leaves type, distance and order to decide the
    // result.
    for (const Candidate& cand : c.candidates) {
        Selectable& s = w.Add("S" + std::to_string(made.size()), {cand.distance, 0, 0}, cand.type);
        s.active_groups.push_back(group);
        s.actions.push_back(action);
        made.push_back(&s);
    }
    Selectable* found = nullptr;
    switch (c.query) {
        case Query::Nearest: found = Selectable::GetNearest(Vector3::zero, c.range); break;
        case Query::Group: found = Selectable::GetNearestGroup(group.get(), Vector3::zero, c.range); break;
        case Query::AutoInteract: found = Selectable::GetNearestAutoInteract(Vector3::zero, c.range); break;
    }
    Selectable* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
    EXPECT_EQ(found, expected);
}

// Group and automatic searches add a handicap to an InteractSurface's distance. For groups, a
// surface at 3 loses to an Interact at 3.5 but beats one at 4.5, and a range of 3.5 already shuts
// it out. The automatic handicap is larger: 4.5 still beats the surface, while at 5 the surface,
// registered first, keeps its place. Range and rivals are both compared strictly, so an object
// exactly at the range is not found and a later equal does not replace an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectableNearest,
    testing::Values(
        NearestCase{"TieGoesToTheFirstRegistered", Query::Nearest, 10, {{Type::Interact, 3}, {Type::Interact, 3}}, 0},
        NearestCase{"NearerLaterWins", Query::Nearest, 10, {{Type::Interact, 3}, {Type::Interact, 2.5f}}, 1},
        NearestCase{"ExactlyAtRangeIsNotFound", Query::Nearest, 3, {{Type::Interact, 3}}, -1},
        NearestCase{"PlainNearestHasNoHandicap", Query::Nearest, 10, {{Type::Interact, 3.5f}, {Type::InteractSurface, 3}}, 1},
        NearestCase{"GroupSurfaceLosesToInteractAtHalfAUnitMore", Query::Group, 10,
                    {{Type::InteractSurface, 3}, {Type::Interact, 3.5f}}, 1},
        NearestCase{"GroupSurfaceWinsAgainstInteractAtMoreThanOneMore", Query::Group, 10,
                    {{Type::InteractSurface, 3}, {Type::Interact, 4.5f}}, 0},
        NearestCase{"GroupHandicapCountsAgainstTheRange", Query::Group, 3.5f, {{Type::InteractSurface, 3}}, -1},
        NearestCase{"AutoSurfaceLosesToInteractAtOneAndAHalfMore", Query::AutoInteract, 10,
                    {{Type::InteractSurface, 3}, {Type::Interact, 4.5f}}, 1},
        NearestCase{"AutoSurfaceTiesGoToTheFirst", Query::AutoInteract, 10,
                    {{Type::InteractSurface, 3}, {Type::Interact, 5}}, 0},
        NearestCase{"AutoSkipsCantInteract", Query::AutoInteract, 10,
                    {{Type::CantInteract, 1}, {Type::CantSelect, 1}, {Type::Interact, 2}}, 2}),
    [](const testing::TestParamInfo<NearestCase>& info) { return std::string(info.param.name); });

TEST(SelectableClosestPoint, UsesEnabledCollidersOnly) {
    fixtures::WorldScope w;
    platform::SceneObject& o = w.world.CreateObject("Wall");
    o.transform().SetPosition({10, 0, 0});
    auto& box = o.AddComponent<platform::BoxCollider>();
    // The box is centred on x = 10 and reaches 1 unit each way, so its face towards the origin is
    // at x = 9. Once the box is disabled, the answer falls back to the object's own position at
    // 10.
    box.size = {2, 2, 2};
    Selectable& wall = o.AddComponent<Selectable>();
    wall.type = Type::InteractBound;
    EXPECT_EQ(wall.GetClosestPoint(Vector3::zero), Vector3(9, 0, 0));
    box.SetEnabled(false);
    EXPECT_EQ(wall.GetClosestPoint(Vector3::zero), Vector3(10, 0, 0))
        << "a disabled collider's empty box at the origin is not the closest point";
}

// Walks one selectable through the switches in sequence, each step starting from the state the
// last one left. The second argument of SetActive chooses between switching the behaviours and
// switching the whole object.
TEST(SelectableOptimiser, SwitchRules) {
    fixtures::WorldScope w;
    platform::SceneObject& o = w.world.CreateObject("Tree");
    auto& body = o.AddComponent<platform::Rigidbody>();
    // Gives the body a speed to lose, so the later check for zero velocity means something.
    body.SetVelocity({1, 0, 0});
    auto& other = o.AddComponent<UniqueID>();
    other.unique_id = "tree1";
    Selectable& tree = o.AddComponent<Selectable>();
    ASSERT_EQ(Selectable::GetByUID("tree1"), &tree);

    tree.SetActive(false, false);
    EXPECT_FALSE(tree.enabled());
    EXPECT_FALSE(other.enabled()) << "the object's behaviours are switched with it";
    EXPECT_TRUE(tree.gameObject().activeSelf());
    EXPECT_EQ(body.velocity(), Vector3::zero) << "a body left without scripts stops";
    EXPECT_EQ(Selectable::GetByUID("tree1"), nullptr) << "a sleeping object is not found by uid";
    EXPECT_EQ(Selectable::GetNearest(Vector3::zero, 5), nullptr);
    tree.SetActive(true, false);
    EXPECT_TRUE(other.enabled());
    EXPECT_EQ(Selectable::GetByUID("tree1"), &tree);
    EXPECT_EQ(Selectable::GetByUID(""), nullptr);

    tree.SetActive(false, true);
    EXPECT_FALSE(tree.gameObject().activeSelf()) << "the whole object is switched off";
    tree.SetActive(true, true);
    EXPECT_TRUE(tree.gameObject().activeSelf());

    // This flag overrides the request to switch off the whole object: the scripts keep running
    // although the selectable itself sleeps.
    tree.always_run_scripts = true;
    tree.SetActive(false, true);
    EXPECT_TRUE(tree.gameObject().activeSelf());
    EXPECT_TRUE(other.enabled());
    EXPECT_FALSE(tree.enabled()) << "only the selectable is switched";
    EXPECT_TRUE(tree.AreScriptsActive());
    // Wakes the selectable again, since the next check needs it active to show that switching off
    // is refused.
    tree.SetActive(true, false);

    tree.dont_optimize = true;
    tree.SetActive(false, false);
    EXPECT_TRUE(tree.IsActive()) << "never switched off";
    // The flag has to be lifted for a moment to get the selectable to sleep at all; it is then set
    // again to show that it blocks switching off but not on.
    tree.dont_optimize = false;
    tree.SetActive(false, false);
    tree.dont_optimize = true;
    tree.SetActive(true, false);
    EXPECT_TRUE(tree.IsActive()) << "switching on still works";
    // After all these switches a count of 1 shows that waking does not register the object twice.
    EXPECT_EQ(Selectable::GetAllActive().size(), 1u);
    EXPECT_EQ(Selectable::GetAll().size(), 1u);
}

TEST(SelectableHover, FollowsThePointerAndTheOutlineFollowsAFrameLater) {
    fixtures::WorldScope w;
    fixtures::FakePointer pointer;
    Selectable& stone = w.Add("Stone", {});
    platform::SceneObject& outline = w.world.CreateObject("Outline");
    outline.SetActive(false);
    stone.outline = &outline;
    pointer.under = {&stone};
    // The first step marks the stone as hovered, but the outline changes in the second, so both
    // steps are needed and are checked apart.
    w.world.Step(0.02f);
    EXPECT_TRUE(stone.IsHovered());
    EXPECT_FALSE(outline.activeSelf());
    EXPECT_EQ(Selectable::GetNearestHover(Vector3::zero, 1), &stone);
    w.world.Step(0.02f);
    EXPECT_TRUE(outline.activeSelf());
    // The pointer's origin is now exactly 5 units from the stone. A limit of 5.1 finds it and 5
    // does not, the same strict comparison as in the range searches.
    pointer.origin = {0, 0, -5};
    EXPECT_EQ(Selectable::GetNearestRaycast(5.1f), &stone);
    EXPECT_EQ(Selectable::GetNearestRaycast(5), nullptr);
}

}  // namespace
}  // namespace Tillora

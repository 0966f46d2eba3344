/*
 * Checks how an equipped visual follows its attach points and what becomes of it when there is no
 * point to follow. Dressed builds a world with one character, two hand points and a visual with
 * two parts; a test sets the item's targets, steps the world and reads the transforms back. The
 * targets start unset, so they have to be assigned before the first step, or the visual removes
 * itself. The character is found the other way, from the item through its point up to the body
 * component.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Quaternion.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// A player character's body component: the attach points below it find it.
class Body : public platform::Behaviour, public fixtures::FakePlayerCharacter {
public:
    Body() : FakePlayerCharacter(3) {}
};

// The tolerance is an absolute distance, and the tests use it for scales as well as positions.
bool Near(const Vector3& a, const Vector3& b) { return Vector3::Distance(a, b) < 1e-4f; }

// A character with a right hand and a left hand point, and a visual with two parts, each part's
// own scale differing from the root's.
struct Dressed {
    // Members are initialised in the order they are declared, and each initialiser uses the ones
    // above it: Point needs world and character, and the parts need visual as their parent. Moving
    // a line up can make it use a member that does not exist yet.
    platform::World world;
    platform::SceneObject& character = world.CreateObject("Character");
    Body& body = character.AddComponent<Body>();
    EquipAttach& right = Point("HandRight", EquipSide::Right, {0.5f, 1, 0});
    EquipAttach& left = Point("HandLeft", EquipSide::Left, {-0.5f, 1, 0});
    platform::SceneObject& visual = world.CreateObject("Visual");
    platform::SceneObject& part_left = world.CreateObject("PartLeft", &visual);
    platform::SceneObject& part_right = world.CreateObject("PartRight", &visual);
    EquipItem& item = visual.AddComponent<EquipItem>();

    Dressed() {
        // The points are children of the character, so they move along: the right one ends at
        // (2.5, 1, 3) and the left one at (1.5, 1, 3).
        character.transform().SetPosition({2, 0, 3});
        visual.transform().SetLocalScale({1, 2, 1});
        // A size unlike the root's shows which of the two a part is scaled from.
        part_left.transform().SetLocalScale({5, 5, 5});
        part_right.transform().SetLocalScale({5, 5, 5});
        item.child_left = &part_left;
        item.child_right = &part_right;
    }

    // Runs from the member initialisers, before the constructor body, so it may use world and
    // character but nothing declared after them.
    EquipAttach& Point(const std::string& name, EquipSide side, Vector3 at) {
        platform::SceneObject& o = world.CreateObject(name, &character);
        o.transform().SetLocalPosition(at);
        o.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        EquipAttach& attach = o.AddComponent<EquipAttach>();
        attach.slot = EquipSlot::Hand;
        attach.side = side;
        return attach;
    }
};

struct PinCase {
    const char* name;
    float scale;         // of the main (right hand) point
    bool left_point;     // target_left is set
    Vector3 root_scale;  // the visual's local scale after the frame
    friend void PrintTo(const PinCase& c, std::ostream* os) { *os << c.name; }
};

class EquipItemPin : public testing::TestWithParam<PinCase> {};

TEST_P(EquipItemPin, TakesThePosesOfItsPointsScaledFromItsOwnSize) {
    const PinCase& c = GetParam();
    Dressed d;
    d.right.scale = c.scale;
    d.item.target = &d.right;
    // The root and the right part share one point, so both must end at the same place.
    d.item.target_right = &d.right;
    if (c.left_point) d.item.target_left = &d.left;
    // Read before the first frame, while the visual still stands where it was created.
    const Vector3 left_before = d.part_left.transform().position();
    d.world.StepFrames(2, 0.02f);

    // The character's (2, 0, 3) plus the point's local (0.5, 1, 0).
    EXPECT_TRUE(Near(d.visual.transform().position(), {2.5f, 1, 3}));
    EXPECT_LT(Quaternion::Angle(d.visual.transform().rotation(), Quaternion::Euler(0, 90, 0)), 0.01f);
    EXPECT_TRUE(Near(d.visual.transform().localScale(), c.root_scale));
    EXPECT_TRUE(Near(d.part_right.transform().position(), {2.5f, 1, 3}));
    // With scale 2 this is (1, 2, 1) doubled to (2, 4, 2); scaling the part's own size would give
    // 10 on each axis.
    EXPECT_TRUE(Near(d.part_right.transform().localScale(), c.root_scale)) << "from the root's size, not the part's";
    if (c.left_point) {
        EXPECT_TRUE(Near(d.part_left.transform().position(), {1.5f, 1, 3}));
        // The left point keeps its default scale, so the left part stays at (1, 2, 1) even in the
        // case where the right point doubles the root.
        EXPECT_TRUE(Near(d.part_left.transform().localScale(), {1, 2, 1}));
    } else {
        EXPECT_TRUE(Near(d.part_left.transform().position(), d.visual.transform().position() + left_before))
            << "without its point the left part only moves with the root";
        EXPECT_TRUE(Near(d.part_left.transform().localScale(), {5, 5, 5}));
    }
}

// GoogleTest builds the test names from these strings, so each must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, EquipItemPin,
                         testing::Values(PinCase{"ScaleOneKeepsTheSize", 1, true, {1, 2, 1}},
                                         PinCase{"ScaleTwoDoublesIt", 2, true, {2, 4, 2}},
                                         PinCase{"ALeftPartWithoutLeftPointStays", 1, false, {1, 2, 1}}),
                         [](const testing::TestParamInfo<PinCase>& info) { return std::string(info.param.name); });

TEST(EquipItemTarget, AVisualWithoutItsPointRemovesItselfAfterTheFrame) {
    {
        Dressed d;
        d.item.target = &d.right;
        d.world.StepFrames(2, 0.02f);
        // The reference turns false once its object is destroyed, so it can still be asked after
        // the visual is gone; the assertion first shows that two frames with a target left it
        // alive.
        platform::Ref<platform::SceneObject> visual(&d.visual);
        ASSERT_TRUE(visual);
        d.world.Destroy(d.character);   // the points go with their character
        d.world.Step(0.02f);
        d.world.Step(0.02f);
        EXPECT_FALSE(visual);
    }
    // Here no target was ever assigned, which ends the same way as losing one.
    Dressed never_set;
    platform::Ref<platform::SceneObject> unpinned(&never_set.visual);
    never_set.world.StepFrames(2, 0.02f);
    EXPECT_FALSE(unpinned);
}

TEST(EquipItemTarget, BothKnowTheCharacterOfThePoint) {
    Dressed d;
    EXPECT_EQ(d.right.GetCharacter(), &d.body);
    EXPECT_EQ(d.item.GetCharacter(), nullptr) << "no point yet";
    // The item takes its character from its point, so the answer changes at once, without a frame
    // in between.
    d.item.target = &d.left;
    EXPECT_EQ(d.item.GetCharacter(), &d.body);

    // Without a parent there is no body component above the point to find.
    platform::SceneObject& loose = d.world.CreateObject("Loose");
    EXPECT_EQ(loose.AddComponent<EquipAttach>().GetCharacter(), nullptr);
}

}  // namespace
}  // namespace Tillora

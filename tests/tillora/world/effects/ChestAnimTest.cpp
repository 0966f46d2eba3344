/*
 * Runs a small world frame by frame and checks that a chest's lid, with its outline if it has one,
 * swings up a quarter turn while the panel with the chest's uid is shown and swings back
 * afterwards. The fake interface registers itself globally when built, and the tests steer it only
 * through its set of shown uids. Each lid pose is compared as an angle with some tolerance,
 * because the lid eases toward its goal and does not jump. The references to the lid and its
 * outline must be in place before the first Step, when the closed pose is taken.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/world/fixtures/Frames.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/seams/InterfaceServices.h"
#include "tillora/world/effects/ChestAnim.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Quaternion;
using platform::Vector3;

// The interface manager: which inventories' slot panels are shown.
class FakePanels : public InterfaceServices {
public:
    FakePanels() { SetInterface(this); }
    ~FakePanels() override {
        // Clears the global slot only while it still holds this object, so a fake that was
        // replaced by another one does not unhook its successor.
        if (Interface() == this) SetInterface(nullptr);
    }
    // The global slot holds this object's address, so a copy would carry its own set of uids that
    // no chest ever looks at.
    FakePanels(const FakePanels&) = delete;
    FakePanels& operator=(const FakePanels&) = delete;

    std::set<std::string> shown;

    bool IsBlockingPanelOpened() const override { return !shown.empty(); }
    bool IsFullPanelOpened() const override { return false; }
    bool IsPointerOverInterface(const platform::Vector2&) const override { return false; }
    std::optional<Vector3> SlotWorldPosition(InventoryType, int) const override { return std::nullopt; }
    bool IsSlotPanelShown(const std::string& uid) const override { return shown.count(uid) != 0; }
};

struct Chest {
    ChestAnim* anim;
    platform::SceneObject* lid;
    platform::SceneObject* outline;
};

// The returned pointers belong to the world and are good only while it lives; outline is null when
// with_outline is false.
Chest MakeChest(platform::World& world, const std::string& uid, float x, bool with_outline = true) {
    platform::SceneObject& o = world.CreateObject("Chest " + uid);
    o.transform().SetPosition({x, 0, 0});
    o.AddComponent<UniqueID>().SetUID(uid);
    o.AddComponent<Selectable>();
    platform::SceneObject& lid = world.CreateObject("Lid", &o);
    lid.transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));   // a closed pose of its own
    platform::SceneObject* outline = with_outline ? &world.CreateObject("Lid outline", &o) : nullptr;
    if (outline) outline->transform().SetLocalRotation(Quaternion::Euler(0, 30, 0));
    ChestAnim& anim = o.AddComponent<ChestAnim>();
    // The references are filled in after the component was added, so it cannot have read the lid's
    // pose while being added.
    anim.chest_lid = platform::Ref<platform::SceneObject>(&lid);
    if (outline) anim.chest_lid_outline = platform::Ref<platform::SceneObject>(outline);
    return {&anim, &lid, outline};
}

float AngleTo(const platform::SceneObject& o, const Quaternion& q) { return Quaternion::Angle(o.transform().localRotation(), q); }

TEST(ChestLid, OpensOnlyWhileThatChestsPanelIsShownThenShutsAgain) {
    platform::World world;
    FakePanels panels;
    Chest a = MakeChest(world, "chest_a", 0);
    Chest b = MakeChest(world, "chest_b", 3, false);
    world.Step(0.02f);
    const Quaternion closed = Quaternion::Euler(0, 30, 0);
    // The quarter turn stands on the left, so it goes about the parent's right axis. On the right
    // it would go about the lid's own axis, already yawed by 30 degrees, and end in another pose.
    const Quaternion open = Quaternion::AngleAxis(-90, Vector3::right) * closed;
    EXPECT_LT(Quaternion::Angle(a.anim->start_rot, closed), 0.01f) << "taken from the lid at the first frame";

    panels.shown = {"chest_b"};
    fixtures::RunFor(world, 1);
    EXPECT_LT(AngleTo(*a.lid, closed), 0.5f) << "another chest's panel leaves this lid shut";
    EXPECT_LT(AngleTo(*b.lid, open), 0.5f);

    panels.shown = {"chest_a"};
    world.Step(0.02f);
    const float after_one_frame = AngleTo(*a.lid, closed);
    // A fifth of 90 degrees is about 18, so the two wide bounds only rule out a lid that stands
    // still and one that snaps open.
    EXPECT_GT(after_one_frame, 1.0f) << "it eases, a fifth of the way in a 0.02 s frame";
    EXPECT_LT(after_one_frame, 89.0f);
    fixtures::RunFor(world, 1);
    EXPECT_LT(AngleTo(*a.lid, open), 0.5f);
    EXPECT_LT(AngleTo(*a.outline, open), 0.5f) << "the outline follows the lid";
    EXPECT_LT(AngleTo(*b.lid, closed), 0.5f) << "chest b shut again once its panel went";

    panels.shown.clear();
    fixtures::RunFor(world, 1);
    EXPECT_LT(AngleTo(*a.lid, closed), 0.5f);
    EXPECT_LT(AngleTo(*a.outline, closed), 0.5f);
}

TEST(ChestLid, WithoutAnInterfaceOrUidTheLidStaysShut) {
    platform::World world;
    platform::SceneObject& o = world.CreateObject("Chest");
    o.AddComponent<Selectable>();
    platform::SceneObject& lid = world.CreateObject("Lid", &o);
    ChestAnim& anim = o.AddComponent<ChestAnim>();
    anim.chest_lid = platform::Ref<platform::SceneObject>(&lid);
    // No interface is registered during this first run; the fake is made only afterwards, so one
    // chest goes through both situations.
    fixtures::RunFor(world, 0.5f);
    EXPECT_FALSE(anim.IsOpen());
    FakePanels panels;
    panels.shown = {""};   // a panel bound to no chest
    fixtures::RunFor(world, 0.5f);
    EXPECT_FALSE(anim.IsOpen()) << "a chest without uid owns no panel";
    // This lid was never turned, so identity is its closed pose.
    EXPECT_LT(AngleTo(lid, Quaternion::identity), 0.01f);
}

}  // namespace
}  // namespace Tillora

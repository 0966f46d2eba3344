/*
 * Steps a world frame by frame and checks that equipped items get a visual object at the matching
 * attach point of the character, and lose it again. Equipment changes through the inventory or
 * directly in the save data, and the world is stepped before the visuals are looked at.
 * GetEquippedItemMesh gives the EquipItem of a visual, while counting root objects by name also
 * finds a visual that has none. The closing table asks for the attach point of a slot and side
 * without any visual.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "tests/tillora/player/fixtures/EquipWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/world/equip/EquipAttach.h"
#include "tillora/world/equip/EquipItem.h"

namespace Tillora {
namespace {

using fixtures::EquipWorld;
using platform::Vector3;

// A visual whose root has an EquipItem and, when asked, a left and a right part.
platform::TemplateRef Visual(const std::string& name, bool sides = false) {
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = name;
    if (!sides) {
        tpl->root.With<EquipItem>();
        return tpl;
    }
    tpl->root.AddChild("Left");
    tpl->root.AddChild("Right");
    // The name is captured by value because the template, and this function with it, outlives the
    // argument. Both parts are found by their path from the root, such as SwordVisual/Left, so the
    // names given to AddChild above have to match.
    tpl->root.With<EquipItem>([name](EquipItem& item, platform::BuildContext& ctx) {
        item.child_left = ctx.FindByPath(name + "/Left");
        item.child_right = ctx.FindByPath(name + "/Right");
    });
    return tpl;
}

// A visual with no EquipItem at all: nothing pins it, but unequipping still removes it.
platform::TemplateRef Bare(const std::string& name) {
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = name;
    return tpl;
}

// Looks at root objects only. Visuals stand beside the character and not below it, so a visual
// made its child would count as 0 here.
int Count(platform::World& world, const std::string& name) {
    int count = 0;
    for (platform::SceneObject* o : world.roots()) count += o->name == name ? 1 : 0;
    return count;
}

// Each offset is relative to the body, and HandRight alone has a scale, 2. HandLeft stands before
// HandRight, so a search that ignored the side would stop at the wrong hand.
const std::vector<EquipWorld::Point> kBody = {
    {"HandLeft", EquipSlot::Hand, EquipSide::Left, {-0.5f, 1, 0}},
    {"HandRight", EquipSlot::Hand, EquipSide::Right, {0.5f, 1, 0}, 2},
    {"Head", EquipSlot::Head, EquipSide::Default, {0, 2, 0}},
};

TEST(PlayerEquipVisual, AVisualFollowsItsAttachPointUntilTheItemIsUnequipped) {
    EquipWorld w;
    auto sword = w.Equipment("sword", EquipSlot::Hand);
    // Both hand points belong to the Hand slot, so the side is what leads the visual to HandRight.
    sword->equip_side = EquipSide::Right;
    sword->weapon_type = WeaponType::WeaponMelee;
    sword->equipped_prefab = Visual("SwordVisual", true);
    auto& inventory = w.SpawnWith(kBody);
    ASSERT_EQ(inventory.equip_attachments.size(), 3u);
    w.Main().AddItemAt("sword", 0, 1, 5, "sword-uid");

    inventory.EquipItem(0);
    w.world.StepFrames(2, 0.02f);
    EquipItem* mesh = inventory.GetEquippedItemMesh(EquipSlot::Hand);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(inventory.GetEquippedWeaponMesh(), mesh);
    EXPECT_EQ(mesh->data, sword.get());
    EXPECT_EQ(mesh->target->gameObject().name, "HandRight") << "the item's own side";
    EXPECT_EQ(mesh->target_left->gameObject().name, "HandLeft");
    EXPECT_EQ(mesh->target_right->gameObject().name, "HandRight");
    EXPECT_EQ(mesh->GetCharacter(), w.body);
    // The body stands at (1, 0, 2) and HandRight is (0.5, 1, 0) away from it, which gives (1.5, 1,
    // 2).
    EXPECT_LT(Vector3::Distance(mesh->transform().position(), Vector3(1.5f, 1, 2)), 1e-4f);
    EXPECT_LT(Vector3::Distance(mesh->transform().localScale(), Vector3(2, 2, 2)), 1e-4f) << "the point's scale";

    // The character walks: the visual is there after the frame.
    w.body->transform().SetPosition({4, 0, 2});
    w.world.Step(0.02f);
    EXPECT_LT(Vector3::Distance(mesh->transform().position(), Vector3(4.5f, 1, 2)), 1e-4f);
    // The left part follows HandLeft and not the visual's root: (4, 0, 2) plus (-0.5, 1, 0) is
    // (3.5, 1, 2).
    EXPECT_LT(Vector3::Distance(mesh->child_left->transform().position(), Vector3(3.5f, 1, 2)), 1e-4f);

    inventory.UnequipItem(EquipSlot::Hand);
    w.world.Step(0.02f);
    EXPECT_EQ(inventory.GetEquippedItemMesh(EquipSlot::Hand), nullptr);
    EXPECT_EQ(inventory.GetEquippedWeaponMesh(), nullptr);
    EXPECT_EQ(Count(w.world, "SwordVisual"), 0);
    EXPECT_TRUE(inventory.equipped_items.empty());
}

TEST(PlayerEquipVisual, OneItemIdShowsOneVisualWhateverTheSlotsItFills) {
    EquipWorld w;
    auto ring = w.Equipment("ring", EquipSlot::Accessory);
    ring->equipped_prefab = Visual("RingVisual");
    auto& inventory = w.SpawnWith({{"Finger", EquipSlot::Accessory}});
    w.Equip().EquipItem(EquipSlot::Accessory, "ring", 0, "ring-a");
    // A second record with the same id and its own uid. One visual for each record would make the
    // count 2.
    w.Equip().EquipItem(EquipSlot::Slot8, "ring", 0, "ring-b");
    w.world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count(w.world, "RingVisual"), 1);

    inventory.UnequipItem(EquipSlot::Accessory);
    w.world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count(w.world, "RingVisual"), 1) << "the other ring is still worn";
    // Finger serves Accessory and no point serves Slot8, yet the slot still gets an answer,
    // because both rings share the visual of their item id.
    EXPECT_NE(inventory.GetEquippedItemMesh(EquipSlot::Slot8), nullptr);
    inventory.UnequipItem(EquipSlot::Slot8);
    w.world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count(w.world, "RingVisual"), 0);
}

// What the visuals answer when there is nothing to show, or nothing left of it.
TEST(PlayerEquipVisual, AMissingOrVanishedVisualReadsAsNone) {
    EquipWorld w;
    auto stick = w.Equipment("stick", EquipSlot::Hand);
    stick->weapon_type = WeaponType::WeaponMelee;   // no equipped_prefab
    auto hat = w.Equipment("hat", EquipSlot::Head);
    hat->equipped_prefab = Bare("HatVisual");
    auto cape = w.Equipment("cape", EquipSlot::Body);
    cape->equipped_prefab = Visual("CapeVisual");   // the body has no Body point
    auto& inventory = w.SpawnWith({{"Head", EquipSlot::Head}});
    w.Equip().EquipItem(EquipSlot::Hand, "stick", 0, "stick-uid");
    w.Equip().EquipItem(EquipSlot::Head, "hat", 0, "hat-uid");
    w.Equip().EquipItem(EquipSlot::Body, "cape", 0, "cape-uid");
    // The cape's visual needs time to be made, find no point and go away again before the checks.
    w.world.StepFrames(3, 0.02f);

    EXPECT_EQ(inventory.equipped_items.size(), 3u) << "each counts as equipped";
    EXPECT_EQ(inventory.GetEquippedWeaponMesh(), nullptr) << "a weapon without visual";
    EXPECT_EQ(inventory.GetEquippedItemMesh(EquipSlot::Head), nullptr) << "a visual without EquipItem";
    // Counted by name, because a null mesh alone cannot tell a visual without EquipItem from no
    // visual at all.
    EXPECT_EQ(Count(w.world, "HatVisual"), 1);
    EXPECT_EQ(Count(w.world, "CapeVisual"), 0) << "nothing to follow: it removed itself";
    EXPECT_EQ(inventory.GetEquippedItemMesh(EquipSlot::Body), nullptr);

    inventory.UnequipItem(EquipSlot::Head);
    w.world.Step(0.02f);
    EXPECT_EQ(Count(w.world, "HatVisual"), 0) << "kept by its object, so unequipping removes it";
}

TEST(PlayerEquipVisual, TheFirstFrameShowsWhatTheSaveDataHasEquipped) {
    EquipWorld w;
    w.Equipment("hat", EquipSlot::Head)->equipped_prefab = Visual("HatVisual");
    // Written before the character exists and followed by a single frame, so the visual has to
    // come from reading the save data and not from an equip call on the inventory.
    InventoryData::GetEquip(InventoryType::Equipment, 0)->EquipItem(EquipSlot::Head, "hat", 0, "hat-uid");
    auto& inventory = w.SpawnWith(kBody);
    w.world.Step(0.02f);
    ASSERT_NE(inventory.GetEquippedItemMesh(EquipSlot::Head), nullptr);
    EXPECT_EQ(inventory.GetEquippedItemMesh(EquipSlot::Head)->target->gameObject().name, "Head");
}

// One visual has an EquipItem and the other has none, so both kinds must go when the character
// goes. As root objects they would otherwise outlive it.
TEST(PlayerEquipVisual, TheCharacterTakesItsVisualsWithIt) {
    EquipWorld w;
    w.Equipment("hat", EquipSlot::Head)->equipped_prefab = Bare("HatVisual");
    w.Equipment("cap", EquipSlot::Body)->equipped_prefab = Visual("CapVisual");
    auto& inventory = w.SpawnWith({{"Head", EquipSlot::Head}, {"Chest", EquipSlot::Body}});
    w.Equip().EquipItem(EquipSlot::Head, "hat", 0, "hat-uid");
    w.Equip().EquipItem(EquipSlot::Body, "cap", 0, "cap-uid");
    w.world.StepFrames(2, 0.02f);
    // Without two visuals at this point, the zero counts at the end would pass for nothing.
    ASSERT_EQ(Count(w.world, "HatVisual") + Count(w.world, "CapVisual"), 2);
    w.world.Destroy(inventory.gameObject());
    w.world.StepFrames(2, 0.02f);
    EXPECT_EQ(Count(w.world, "HatVisual"), 0);
    EXPECT_EQ(Count(w.world, "CapVisual"), 0);
}

struct AttachCase {
    const char* name;
    EquipSlot slot;
    EquipSide side;
    const char* expected;   // the point's name, "" for none
    friend void PrintTo(const AttachCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerEquipAttachment : public testing::TestWithParam<AttachCase> {};

// The list order is the search order. A point serves a request when the slot matches and the sides
// are equal or one of them is Default. Asking for the left hand therefore gives "Hand", which
// stands before HandLeft, and asking for a right shield finds nothing, as ShieldLeft is the only
// one.
TEST_P(PlayerEquipAttachment, TheFirstPointOfTheSlotThatServesTheSide) {
    const AttachCase& c = GetParam();
    EquipWorld w;
    // Nowhere carries slot None on purpose: a request for None would match it if slots were merely
    // compared.
    auto& inventory = w.SpawnWith({{"Hand", EquipSlot::Hand, EquipSide::Default},
                                   {"HandLeft", EquipSlot::Hand, EquipSide::Left},
                                   {"HandRight", EquipSlot::Hand, EquipSide::Right},
                                   {"ShieldLeft", EquipSlot::Shield, EquipSide::Left},
                                   {"Nowhere", EquipSlot::None}});
    EquipAttach* found = inventory.GetEquipAttachment(c.slot, c.side);
    // A null result reads as an empty name, so "no point" can stand in the table like any other
    // answer.
    EXPECT_EQ(found ? found->gameObject().name : "", c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PlayerEquipAttachment,
    testing::Values(AttachCase{"DefaultSideTakesTheFirst", EquipSlot::Hand, EquipSide::Default, "Hand"},
                    AttachCase{"ADefaultPointServesEitherSide", EquipSlot::Hand, EquipSide::Left, "Hand"},
                    AttachCase{"ASidedPointServesADefaultItem", EquipSlot::Shield, EquipSide::Default, "ShieldLeft"},
                    AttachCase{"AnotherSideIsNotServed", EquipSlot::Shield, EquipSide::Right, ""},
                    AttachCase{"ASlotWithoutPoint", EquipSlot::Head, EquipSide::Default, ""},
                    AttachCase{"SlotNoneHasNoPoint", EquipSlot::None, EquipSide::Default, ""}),
    [](const testing::TestParamInfo<AttachCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tillora

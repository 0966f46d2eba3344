/*
 * Checks that the icon effect of a gained item flies to the cell showing that item, and that it
 * ends early when there is nothing to reach. TakeWorld supplies the template and the item,
 * PlacedPanel puts a panel's cells at known coordinates, and Follow steps the world until the
 * effect is gone, reporting how long it lived and where it last stood. The tests fill the
 * inventory and run a frame first, then start the effect through its static functions or, in the
 * last test, through a gain made by the player's inventory.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "tests/tillora/ui/fx/fixtures/FxAssets.h"
#include "tests/tillora/ui/slots/fixtures/SlotWorld.h"
#include "tillora/core/seams/ItemEffectServices.h"
#include "tillora/ui/fx/ItemFeedback.h"
#include "tillora/ui/fx/ItemTakeFX.h"

namespace Tillora {
namespace {

using fixtures::SlotWorld;
using platform::Ref;
using platform::Vector3;

// Seconds per step. A life of at most kFrame therefore means that the effect was gone after the
// first step Follow made.
constexpr float kFrame = 0.02f;

// The slot world with the effect's template and one item definition.
class TakeWorld : public SlotWorld {
public:
    // The item has to be declared before Load, and its id is the one the tests later pass to
    // ItemData::Get.
    explicit TakeWorld(const std::string& item_id) {
        fixtures::InstallFxAssets(world);   // its data manager loads the game's definitions
        definitions.Item(item_id);
        definitions.Load();
    }
};

// Steps frames while the effect lives; answers the seconds it lived and where it was last seen.
struct Flight {
    float lived = 0;
    Vector3 last;
};
// The limit lies above the effect's lifetime, so an effect that fails to end still stops the loop
// and shows up as a life of about 3 seconds.
Flight Follow(platform::World& world, ItemTakeFX* fx, float limit = 3) {
    Flight f;
    // The loop asks the Ref and not the raw pointer, because the effect destroys itself during a
    // step and fx would then dangle.
    Ref<ItemTakeFX> alive(fx);
    while (alive && f.lived < limit) {
        // The position is read before the step, since the step may destroy the effect. The last
        // value is thus from one frame before the end, which is why the arrival checks allow a
        // distance of 0.5.
        f.last = alive->transform().position();
        world.Step(kFrame);
        f.lived += kFrame;
    }
    return f;
}

// A shown panel whose cells stand 1 apart along x from `origin`.
ItemSlotPanel& PlacedPanel(SlotWorld& g, const std::string& name, InventoryType type, const std::string& uid,
                           Vector3 origin, const std::vector<EquipSlot>& equip = {}) {
    ItemSlotPanel& panel = g.Panel(name, type, uid, 3, false, equip);
    for (int i = 0; i < 3; ++i) {
        // With origin {10, 4, 0} the cells stand at x = 10, 11 and 12, so the third is at {12, 4,
        // 0}.
        panel.slots[static_cast<size_t>(i)]->transform().SetPosition(origin + Vector3(static_cast<float>(i), 0, 0));
    }
    return panel;
}

// One kind of inventory to fly to. The uid selects the inventory, and equip matters for equipment
// panels, whose cells belong to named body slots.
struct TypeCase {
    const char* name;
    InventoryType type;
    const char* uid;
    EquipSlot equip;   // None: a plain cell at index 2
    friend void PrintTo(const TypeCase& c, std::ostream* os) { *os << c.name; }
};

class ItemTakeFXTypes : public ::testing::TestWithParam<TypeCase> {};

// The icon reaches the cell that shows the entry, whatever kind of inventory got it, and is gone.
TEST_P(ItemTakeFXTypes, FliesToTheCellOfTheEntryAndEnds) {
    const TypeCase& c = GetParam();
    TakeWorld g("apple");
    std::vector<EquipSlot> equip;
    // The slot under test comes third, so its cell is the one at x = 12, as it is for index 2 in
    // the plain panels.
    if (c.equip != EquipSlot::None) equip = {EquipSlot::Head, EquipSlot::Body, c.equip};
    ItemSlotPanel& panel = PlacedPanel(g, "Panel", c.type, c.uid, {10, 4, 0}, equip);
    // Equipment entries are stored under the number of their EquipSlot, not under the position of
    // the cell. The effect therefore has to find the cell by its entry and cannot use the slot as
    // a cell index.
    const int slot = c.equip == EquipSlot::None ? 2 : static_cast<int>(c.equip);
    panel.GetInventory()->AddItemAt("apple", slot, 1, 0, "a");
    g.Frame();

    ItemTakeFX* fx = ItemTakeFX::DoTakeFX({0, 0, 0}, ItemData::Get("apple"), *panel.GetInventory(), slot);
    ASSERT_NE(fx, nullptr);
    const Flight f = Follow(g.world, fx);
    EXPECT_LT(f.lived, ItemTakeFX::kLifetime) << "it arrived rather than timing out";
    EXPECT_LT(Vector3::Distance(f.last, {12, 4, 0}), 0.5f) << "at the third cell";
    EXPECT_TRUE(fixtures::TakeEffects(g.world).empty());
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, ItemTakeFXTypes,
                         ::testing::Values(TypeCase{"Inventory", InventoryType::Inventory, "player_0", EquipSlot::None},
                                           TypeCase{"Equipment", InventoryType::Equipment, "player_equip_0", EquipSlot::Hand},
                                           TypeCase{"Bag", InventoryType::Bag, "bag_1", EquipSlot::None},
                                           TypeCase{"Storage", InventoryType::Storage, "chest_1", EquipSlot::None}),
                         [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

// With two players' inventories shown, each icon ends on its own player's panel.
TEST(ItemTakeFX, FliesToThePanelOfTheReceivingInventory) {
    // Both inventories have the same type and hold an apple in slot 0, so type and slot alone
    // cannot tell the panels apart. Ending near x = 10 and not x = -10 shows that the inventory
    // itself decides.
    TakeWorld g("apple");
    ItemSlotPanel& first = PlacedPanel(g, "First", InventoryType::Inventory, "player_0", {-10, 0, 0});
    ItemSlotPanel& second = PlacedPanel(g, "Second", InventoryType::Inventory, "player_1", {10, 0, 0});
    first.GetInventory()->AddItemAt("apple", 0, 1, 0, "a");
    second.GetInventory()->AddItemAt("apple", 0, 1, 0, "b");
    g.Frame();

    const Flight f = Follow(g.world, ItemTakeFX::DoTakeFX({0, 0, 0}, ItemData::Get("apple"), *second.GetInventory(), 0));
    EXPECT_LT(Vector3::Distance(f.last, {10, 0, 0}), 0.5f);
}

// The entry sits in slot 1, whose cell is at x = 11, while slot 0 stays empty. Each case starts
// its own effect, and Follow runs it to its end before the next one begins.
TEST(ItemTakeFX, EndsWithoutFlyingWhenThereIsNothingToReach) {
    TakeWorld g("apple");
    ItemSlotPanel& panel = PlacedPanel(g, "Panel", InventoryType::Inventory, "player_0", {10, 0, 0});
    panel.GetInventory()->AddItemAt("apple", 1, 1, 0, "a");
    g.Frame();
    const ItemData* apple = ItemData::Get("apple");

    EXPECT_EQ(ItemTakeFX::DoTakeFX({0, 0, 0}, nullptr, InventoryType::Inventory, 1), nullptr) << "no item, no effect";

    const Flight no_slot = Follow(g.world, ItemTakeFX::DoTakeFX({0, 0, 0}, apple, InventoryType::Inventory, -1));
    EXPECT_LE(no_slot.lived, kFrame) << "a slot of -1 ends at the first frame";

    const Flight empty = Follow(g.world, ItemTakeFX::DoTakeFX({0, 0, 0}, apple, *panel.GetInventory(), 0));
    EXPECT_LE(empty.lived, kFrame) << "an empty entry ends at once";

    const Flight at_target = Follow(g.world, ItemTakeFX::DoTakeFX({11, 0, 0}, apple, *panel.GetInventory(), 1));
    EXPECT_LE(at_target.lived, kFrame) << "created on its cell, it ends at its first move";

    ItemTakeFX* used = ItemTakeFX::DoTakeFX({0, 0, 0}, apple, *panel.GetInventory(), 1);
    // Five frames are 0.1 seconds, which leaves the icon still on its way when its entry is taken.
    g.world.StepFrames(5, kFrame);
    ASSERT_TRUE(Ref<ItemTakeFX>(used));
    // The entry held a single apple, so removing one empties it. Follow counts from here, and the
    // effect must be gone within one more frame.
    panel.GetInventory()->RemoveItemAt(1, 1);
    const Flight emptied = Follow(g.world, used);
    EXPECT_LE(emptied.lived, kFrame) << "its entry was used meanwhile";
}

TEST(ItemTakeFX, ACoinWithoutGoldCounterStaysAndEndsAfterTwoSeconds) {
    TakeWorld g("coin");
    // With no counter to fly to, the coin stays at its start until its lifetime runs out. The end
    // is noticed at whole steps, hence the tolerance of two frames.
    const Flight f = Follow(g.world, ItemTakeFX::DoCoinTakeFX({1, 2, 3}, ItemData::Get("coin"), 0));
    EXPECT_NEAR(f.lived, ItemTakeFX::kLifetime, 2 * kFrame);
    EXPECT_LT(Vector3::Distance(f.last, {1, 2, 3}), 0.001f);
}

// Gameplay starts the flight through the seam: a gained item flies to its new cell.
TEST(ItemTakeFX, AGainedItemFliesFromItsSource) {
    TakeWorld g("apple");
    ItemFeedback::Install();
    ItemSlotPanel& panel = PlacedPanel(g, "Panel", InventoryType::Inventory, "player_0", {10, 0, 0});
    g.Frame();
    g.inventory->GainItem(ItemData::Get("apple"), 1, {0, 0, 5});
    // No step is run between the gain and these checks, so the effect must already exist when
    // GainItem returns. The inventory was empty, which puts the apple in slot 0.
    const std::vector<ItemTakeFX*> made = fixtures::TakeEffects(g.world);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->inventory_uid, panel.GetInventoryUID());
    EXPECT_EQ(made[0]->slot_target, 0);
    EXPECT_LT(Vector3::Distance(made[0]->start_pos, {0, 0, 5}), 0.001f);
    // Takes the effects installed above out of the seam again, so that they do not carry over into
    // later tests of the same process.
    SetItemEffects(nullptr);
}

}  // namespace
}  // namespace Tillora

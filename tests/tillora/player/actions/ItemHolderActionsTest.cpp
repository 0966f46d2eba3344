/*
 * Spends items from an inventory slot on objects of the world: logs go onto a stack, and buckets
 * are filled at a well. Yard builds the player, both objects and the stacks to spend, and its Slot
 * reads the inventory afresh on each call, so an action sees the quantity left by the one before.
 * CanDoAction takes a pointer to the target and DoAction a reference. The two fill tests also call
 * DoAction after a refusal, to show that it checks the target for itself.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/player/actions/ActionFill.h"
#include "tillora/player/actions/ActionFillProvider.h"
#include "tillora/player/actions/ActionItemStack.h"
#include "tillora/world/items/ItemProvider.h"
#include "tillora/world/items/ItemStack.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

// A player beside a well (a provider of the group "water") and a log pile (a stack of logs, of
// at most 10), with 8 logs in slot 0 and 3 empty buckets in slot 1.
struct Yard {
    fixtures::InventoryWorld w;
    std::shared_ptr<ItemData> log = w.Item("log");
    std::shared_ptr<ItemData> bucket = w.Item("bucket");
    std::shared_ptr<ItemData> full = w.Item("full_bucket");
    std::shared_ptr<GroupData> water = std::make_shared<GroupData>();
    Selectable* well = nullptr;
    ItemProvider* provider = nullptr;
    Selectable* pile_select = nullptr;
    ItemStack* pile = nullptr;

    Yard() {
        water->group_id = "water";
        w.Spawn({0, 0, 0});
        platform::SceneObject& a = w.world.CreateObject("Well");
        a.SetActive(false);   // its groups are read at creation
        a.AddComponent<UniqueID>().unique_id = "well-1";
        well = &a.AddComponent<Selectable>();
        well->groups.push_back(water);
        provider = &a.AddComponent<ItemProvider>();
        provider->nb_item = 2;
        // Long enough that the provider gains no item during a test, so its count changes only
        // through the actions.
        provider->item_spawn_time = 1000;
        a.SetActive(true);
        platform::SceneObject& b = w.world.CreateObject("Pile");
        b.AddComponent<UniqueID>().unique_id = "pile-1";
        pile_select = &b.AddComponent<Selectable>();
        pile = &b.AddComponent<ItemStack>();
        pile->item = log;
        pile->item_max = 10;
        w.world.Step(0.02f);
        w.Main().AddItemAt("log", 0, 8, 0, "logs");
        w.Main().AddItemAt("bucket", 1, 3, 0, "buckets");
    }
    // An empty slot gives quantity 0 and a null item.
    ActionSlot Slot(int index) const {
        auto record = w.Main().GetItem(index);
        return ActionSlot{&w.Main(), index, record ? record->quantity : 0, record ? record->GetItem() : nullptr, false};
    }
};

TEST(ActionItemStack, PutsOnlyWhatTheStackHasRoomForAndLeavesTheRestInTheSlot) {
    Yard y;
    auto stack = std::make_shared<ActionItemStack>();
    y.pile->AddItem(8);
    // Adds to the 8 logs there: the slot now holds 10, while the pile has 8 of at most 10. Only 2
    // fit, which leaves 10 on the pile and 8 in the slot.
    y.w.Main().AddItemAt("log", 0, 2, 0, "logs");   // 10 in the slot
    ASSERT_TRUE(stack->CanDoAction(*y.w.body, y.Slot(0), y.pile_select));
    stack->DoAction(*y.w.body, y.Slot(0), *y.pile_select);
    EXPECT_EQ(y.pile->GetItemCount(), 10);
    EXPECT_EQ(y.w.Main().GetItem(0)->quantity, 8);
    EXPECT_FALSE(stack->CanDoAction(*y.w.body, y.Slot(0), y.pile_select)) << "a full stack takes no more";

    // Empties the pile, so the 8 logs now fit and the slot is cleared instead of being kept with a
    // quantity of 0.
    y.pile->RemoveItem(10);
    stack->DoAction(*y.w.body, y.Slot(0), *y.pile_select);
    EXPECT_EQ(y.pile->GetItemCount(), 8);
    EXPECT_FALSE(y.w.Main().HasItemIn(0)) << "a slot that fits moves whole";
    EXPECT_FALSE(stack->CanDoAction(*y.w.body, y.Slot(1), y.pile_select)) << "another kind";
    EXPECT_FALSE(stack->CanDoAction(*y.w.body, y.Slot(1), y.well)) << "no stack";
}

TEST(ActionFillProvider, FillsOneContainerPerProviderItemAndIsRefusedOnceEmpty) {
    Yard y;
    auto fill = std::make_shared<ActionFillProvider>();
    fill->merge_target = y.water;
    fill->filled_item = y.full;
    // The well holds 2 items and the slot 3 buckets, so the provider runs out first: two rounds
    // take it to 0 and leave 1 bucket and 2 full ones.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(fill->CanDoAction(*y.w.body, y.Slot(1), y.well)) << round;
        fill->DoAction(*y.w.body, y.Slot(1), *y.well);
    }
    EXPECT_EQ(y.provider->GetNbItem(), 0);
    // The amount is also saved under the unique id with _amount appended, and it must agree with
    // the provider's own count.
    EXPECT_EQ(y.w.Data().GetCustomInt("well-1_amount"), 0);
    EXPECT_EQ(y.w.Main().CountItem("bucket"), 1);
    EXPECT_EQ(y.w.Main().CountItem("full_bucket"), 2);
    EXPECT_FALSE(fill->CanDoAction(*y.w.body, y.Slot(1), y.well));
    fill->DoAction(*y.w.body, y.Slot(1), *y.well);
    EXPECT_EQ(y.w.Main().CountItem("bucket"), 1) << "an empty provider fills nothing";
    EXPECT_FALSE(fill->CanDoAction(*y.w.body, y.Slot(1), y.pile_select)) << "no provider";
}

TEST(ActionFill, TurnsOneContainerIntoItsFilledItemOnlyAtAnObjectOfTheGroup) {
    Yard y;
    auto fill = std::make_shared<ActionFill>();
    fill->merge_target = y.water;
    fill->filled_item = y.full;
    EXPECT_TRUE(fill->CanDoAction(*y.w.body, y.Slot(1), y.well));
    EXPECT_FALSE(fill->CanDoAction(*y.w.body, y.Slot(1), y.pile_select));
    // The pile is not of the group, so DoAction itself must leave the 3 buckets alone.
    fill->DoAction(*y.w.body, y.Slot(1), *y.pile_select);
    EXPECT_EQ(y.w.Main().CountItem("bucket"), 3);
    fill->DoAction(*y.w.body, y.Slot(1), *y.well);
    EXPECT_EQ(y.w.Main().CountItem("bucket"), 2);
    EXPECT_EQ(y.w.Main().CountItem("full_bucket"), 1);
    EXPECT_EQ(y.provider->GetNbItem(), 2) << "a plain fill leaves the provider alone";

    // With nothing to give in return, buckets still go from 2 to 1 while the full ones stay at 1.
    fill->filled_item = nullptr;
    fill->DoAction(*y.w.body, y.Slot(1), *y.well);
    EXPECT_EQ(y.w.Main().CountItem("bucket"), 1) << "the container is spent even without a filled item";
    EXPECT_EQ(y.w.Main().CountItem("full_bucket"), 1);
}

}  // namespace
}  // namespace Tillora

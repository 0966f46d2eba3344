/*
 * Checks how an inventory stacks, splits, moves, ages and looks up items, using a small set of
 * definitions that the fixture loads before each test. Stacks are addressed by slot number in a
 * table whose iteration order is its own, not the numeric order, and removal and group searches
 * depend on that order. Definitions supply stack limits, durability kinds, groups and containers,
 * while the inventory itself stores ids, so an id without a definition still works with fallback
 * rules. Most tests use an inventory standing alone; the lookup test at the end needs current save
 * data.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tillora/core/fixtures/Definitions.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using fixtures::Definitions;

// Returns the slot numbers in the table's iteration order, unsorted, so that a test can check the
// order as well as the content.
std::vector<int> Slots(const InventoryData& inventory) {
    std::vector<int> slots;
    for (const auto& [slot, record] : inventory.items) slots.push_back(slot);
    return slots;
}

class InventoryDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second argument is the stack limit on which the sums in the tests rest: 20 for wood
        // and berry, 10 for jar and stew, 1 for equipment.
        wood = defs.Item("wood", 20);
        auto jar = defs.Item("jar", 10);
        jar->durability_type = DurabilityType::UsageCount;
        jar->durability = 5;
        auto stew = defs.Item("stew", 10);
        stew->type = ItemType::Consumable;
        stew->durability_type = DurabilityType::Spoilage;
        stew->durability = 24;
        // What a stew turns into when it has spoiled. The torch below has no container, so it
        // disappears when it is used up.
        stew->container_data = jar;
        auto torch = defs.Item("torch", 1);
        torch->type = ItemType::Equipment;
        torch->durability_type = DurabilityType::UsageTime;
        torch->durability = 8;
        auto sword = defs.Item("sword", 1);
        sword->type = ItemType::Equipment;
        sword->weapon_type = WeaponType::WeaponMelee;
        food = defs.Add<GroupData>("food");
        stew->groups = {food};
        defs.Item("berry", 20)->groups = {food};
        // Comes last, once the groups and durability values are filled in, so that the definitions
        // are complete when they are loaded.
        defs.Load();
    }

    Definitions defs;
    std::shared_ptr<ItemData> wood;
    std::shared_ptr<GroupData> food;
    InventoryData inv{InventoryType::Inventory, "player_0"};
};

TEST_F(InventoryDataTest, NewStackJoinsTheFirstStackWithRoomForAllOfIt) {
    inv.AddItemAt("wood", 3, 16, 0, "a");
    // The stack in slot 3 lacks room for all 5, so it is left alone and a new stack opens in slot
    // 0, the lowest free slot.
    EXPECT_EQ(inv.AddItem("wood", 5, 0, "b"), 0) << "16 + 5 would pass the limit of 20";
    EXPECT_EQ(inv.GetItem(0)->quantity, 5);

    InventoryData other(InventoryType::Inventory, "chest");
    other.AddItemAt("wood", 3, 15, 0, "a");
    EXPECT_EQ(other.AddItem("wood", 5, 0, "b"), 3);
    EXPECT_EQ(other.GetItem(3)->quantity, 20);
    // When the whole amount fits on one stack, that stack takes over the uid of the added items.
    EXPECT_EQ(other.GetItem(3)->uid, "b");
}

TEST_F(InventoryDataTest, FullInventoryRefusesAndKeepsEverything) {
    inv.size = 3;
    // Full stacks of another item in every slot leave wood neither a stack to join nor a free
    // slot.
    for (int slot = 0; slot < 3; ++slot) inv.AddItemAt("berry", slot, 20, 0, "");
    EXPECT_FALSE(inv.CanTakeItem("wood", 1));
    EXPECT_EQ(inv.AddItem("wood", 1, 0, ""), -1);
    EXPECT_EQ(inv.CountItem("wood"), 0);
    EXPECT_EQ(inv.items.Count(), 3u);
    EXPECT_FALSE(inv.HasEmptySlot());
}

// More than one stack's worth never makes a stack above the limit: it is spread over stacks filled
// to the limit, or refused whole.
TEST_F(InventoryDataTest, AmountAboveTheStackLimitIsSpreadOrRefusedWhole) {
    inv.size = 4;
    inv.AddItemAt("wood", 1, 15, 0, "old");
    inv.AddItemAt("berry", 0, 3, 0, "");
    // Slot 1 has room for 5 and the two free slots for 20 each, together exactly 45. The returned
    // slot is the first one filled, here the topped-up stack and not the first new one.
    EXPECT_TRUE(inv.CanTakeItem("wood", 45));
    EXPECT_EQ(inv.AddItem("wood", 45, 0, "new"), 1);
    EXPECT_EQ(inv.GetItem(1)->quantity, 20);
    EXPECT_EQ(inv.GetItem(2)->quantity, 20);
    EXPECT_EQ(inv.GetItem(3)->quantity, 20);
    EXPECT_EQ(inv.CountItem("wood"), 60);
    EXPECT_EQ(inv.GetItem(1)->uid, "old") << "a topped-up stack keeps its own uid";
    EXPECT_EQ(inv.GetItem(2)->uid, "new");
    // The given uid goes to the first new stack; further new stacks get uids of their own, so no
    // two stacks of this call share one.
    EXPECT_NE(inv.GetItem(3)->uid, "new") << "one uid names one stack";
    EXPECT_FALSE(inv.GetItem(3)->uid.empty());

    InventoryData small(InventoryType::Inventory, "chest");
    small.size = 2;
    small.AddItemAt("wood", 0, 15, 0, "");
    // There is room for 5 on the old stack and 20 in the free slot. The refusal comes before
    // anything is stored, so the old stack still holds 15.
    EXPECT_FALSE(small.CanTakeItem("wood", 30)) << "room for 25 only";
    EXPECT_EQ(small.AddItem("wood", 30, 0, ""), -1);
    EXPECT_EQ(small.CountItem("wood"), 15);
    EXPECT_EQ(small.items.Count(), 1u);

    for (const auto& [slot, record] : inv.items) EXPECT_LE(record->quantity, 20) << "slot " << slot;
}

TEST_F(InventoryDataTest, IdWithoutDefinitionStacksToNineHundredNinetyNine) {
    EXPECT_EQ(InventoryData::GetStackLimit("mystery"), 999);
    inv.AddItemAt("mystery", 0, 990, 0, "");
    // 990 + 9 lands exactly on 999, which is allowed; the single one added after that no longer
    // fits and opens slot 1.
    EXPECT_TRUE(inv.CanTakeItem("mystery", 9));
    EXPECT_EQ(inv.AddItem("mystery", 9, 0, ""), 0);
    EXPECT_EQ(inv.AddItem("mystery", 1, 0, ""), 1);
}

TEST_F(InventoryDataTest, AddItemAtMergesByQuantityWeightedDurability) {
    inv.AddItemAt("jar", 4, 2, 10, "first");
    inv.AddItemAt("jar", 4, 2, 4, "second");
    auto merged = inv.GetItem(4);
    EXPECT_EQ(merged->quantity, 4);
    // Each side counts by its quantity: (2 x 10 + 2 x 4) / 4 = 7.
    EXPECT_FLOAT_EQ(merged->durability, 7);
    EXPECT_EQ(merged->uid, "second");

    inv.AddItemAt("wood", 4, 1, 0, "");
    EXPECT_EQ(inv.GetItem(4)->item_id, "jar") << "another item in the slot refuses";

    // Written straight into the table to get a record with quantity 0. Adding wood there must
    // replace the berry record, not be refused as a clash of items.
    inv.items.Set(6, std::make_shared<InventoryItemData>("berry", 0, 0, ""));
    inv.AddItemAt("wood", 6, 2, 0, "w");
    EXPECT_EQ(*inv.GetItem(6), InventoryItemData("wood", 2, 0, "w")) << "a stack of 0 is an empty slot";
}

TEST_F(InventoryDataTest, BadArgumentsChangeNothing) {
    inv.AddItemAt("", 0, 1, 0, "");
    inv.AddItemAt("wood", 0, 0, 0, "");
    inv.AddItemAt("wood", -1, 1, 0, "");
    EXPECT_EQ(inv.AddItem("", 1, 0, ""), -1);
    EXPECT_EQ(inv.AddItem("wood", 0, 0, ""), -1);
    EXPECT_TRUE(inv.items.Empty());
    inv.AddItemAt("wood", 0, 3, 0, "");
    inv.RemoveItemAt(-1, 1);
    // A negative amount must be ignored; simply subtracting it would raise the stack from 3 to 4.
    inv.RemoveItemAt(0, -1);
    inv.RemoveItem("", 1);
    inv.RemoveItem("wood", 0);
    EXPECT_EQ(inv.CountItem("wood"), 3);
}

TEST_F(InventoryDataTest, RemoveItemAtKeepsIdentityOfWhatRemains) {
    inv.AddItemAt("jar", 2, 3, 4.5f, "u1");
    auto before = inv.GetItem(2);
    inv.RemoveItemAt(2, 1);
    auto after = inv.GetItem(2);
    // This compares the pointers, the next check the contents. Code that holds a record across a
    // removal has a detached one and must fetch it from the slot again. Holding the old record
    // here also keeps its address from being reused.
    EXPECT_NE(after, before) << "a change of quantity stores a new record";
    EXPECT_EQ(*after, InventoryItemData("jar", 2, 4.5f, "u1"));
    inv.RemoveItemAt(2, 2);
    EXPECT_EQ(inv.GetItem(2), nullptr);
    EXPECT_TRUE(inv.items.Empty());
}

TEST_F(InventoryDataTest, RemoveItemTakesFromStacksInTableOrder) {
    inv.AddItemAt("wood", 1, 5, 0, "");
    inv.AddItemAt("wood", 4, 5, 0, "");
    // Slot 1 gives its 5 and disappears, then slot 4 gives the remaining 2 and keeps 3.
    inv.RemoveItem("wood", 7);
    EXPECT_EQ(inv.GetItem(1), nullptr);
    EXPECT_EQ(inv.GetItem(4)->quantity, 3);

    inv.AddItemAt("wood", 9, 2, 0, "");
    inv.RemoveItem("wood", 50);
    EXPECT_EQ(inv.CountItem("wood"), 0) << "asking for more than there is takes everything";
}

TEST_F(InventoryDataTest, SwapLetsTheMovedItemKeepItsPlaceInTheTable) {
    inv.AddItemAt("wood", 0, 1, 0, "");
    inv.AddItemAt("berry", 1, 1, 0, "");
    inv.AddItemAt("jar", 2, 1, 0, "");
    inv.SwapItemSlots(0, 7);
    EXPECT_EQ(inv.GetItem(0), nullptr);
    EXPECT_EQ(inv.GetItem(7)->item_id, "wood");
    // The wood is still first in the table although its slot is now 7. Removing the entry and
    // adding it again would have put it at the end and changed which stack is used first.
    EXPECT_EQ(Slots(inv), (std::vector<int>{7, 1, 2}));
    inv.SwapItemSlots(1, 2);
    EXPECT_EQ(inv.GetItem(1)->item_id, "jar");
    EXPECT_EQ(inv.GetItem(2)->item_id, "berry");
}

TEST_F(InventoryDataTest, GroupQueriesCountOnlyDefinedItemsOfTheGroup) {
    inv.AddItemAt("wood", 0, 4, 0, "");
    inv.AddItemAt("berry", 1, 3, 0, "");
    inv.AddItemAt("stew", 2, 2, 24, "");
    inv.items.Set(3, std::make_shared<InventoryItemData>("berry", 0, 0, ""));
    // 3 berries and 2 stews make 5. The wood is outside the group and the berry record of quantity
    // 0 adds nothing.
    EXPECT_EQ(inv.CountItemInGroup(food.get()), 5);
    EXPECT_TRUE(inv.HasItemInGroup(food.get(), 5));
    EXPECT_FALSE(inv.HasItemInGroup(food.get(), 6));
    EXPECT_EQ(inv.GetFirstItemInGroup(food.get())->item_id, "berry");
    inv.RemoveItemAt(1, 3);
    EXPECT_EQ(inv.GetFirstItemInGroup(food.get())->item_id, "stew") << "the empty berry stack is passed over";
    EXPECT_EQ(inv.GetFirstItemInGroup(nullptr), nullptr);
}

TEST_F(InventoryDataTest, SpoiledFoodBecomesItsContainerInTheSameSlot) {
    // Starts with 1 hour left rather than the defined 24, so two steps of half an hour spoil it.
    inv.AddItemAt("stew", 3, 2, 1, "stewUid");
    inv.UpdateAllDurability(0.5f, 1.0f);   // half a game hour
    EXPECT_FLOAT_EQ(inv.GetItem(3)->durability, 0.5f);
    inv.UpdateAllDurability(0.5f, 1.0f);
    auto jar = inv.GetItem(3);
    ASSERT_NE(jar, nullptr);
    EXPECT_EQ(jar->item_id, "jar");
    EXPECT_EQ(jar->quantity, 2);
    // The container starts with its own defined durability, not with what was left of the stew,
    // and the quantity carries over one for one.
    EXPECT_FLOAT_EQ(jar->durability, 5);
    // The old uid has 7 characters, so a length of 11 to 16 also shows that the jar received a new
    // one.
    EXPECT_EQ(jar->uid.size() >= 11 && jar->uid.size() <= 16, true) << jar->uid;
}

TEST_F(InventoryDataTest, UsageTimeAgesOnlyInTheEquipment) {
    inv.AddItemAt("torch", 0, 1, 8, "");
    inv.AddItemAt("jar", 1, 1, 5, "");
    inv.AddItemAt("mystery", 2, 1, 3, "");
    inv.UpdateAllDurability(2, 1);
    // The same torch that stays at 8 here loses 2 in the equipment below: the inventory's type
    // decides whether usage time runs.
    EXPECT_FLOAT_EQ(inv.GetItem(0)->durability, 8);
    EXPECT_FLOAT_EQ(inv.GetItem(1)->durability, 5) << "uses are spent only by their users";
    EXPECT_FLOAT_EQ(inv.GetItem(2)->durability, 3) << "no definition, no ageing";

    InventoryData equip(InventoryType::Equipment, "player_equip_0");
    equip.EquipItem(EquipSlot::Hand, "torch", 8, "t");
    equip.UpdateAllDurability(2, 1);
    EXPECT_FLOAT_EQ(equip.GetEquippedItem(EquipSlot::Hand)->durability, 6);
    // Exactly the 6 hours that are left: the item is used up on reaching 0, not only below it.
    equip.UpdateAllDurability(6, 1);
    EXPECT_FALSE(equip.HasEquippedItem(EquipSlot::Hand)) << "a spent torch without container is gone";
}

TEST_F(InventoryDataTest, EquipmentIsKeyedBySlotValueAndFindsTheFirstWeapon) {
    InventoryData equip(InventoryType::Equipment, "player_equip_0");
    EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::None);
    EXPECT_EQ(equip.GetEquippedWeapon(), nullptr);
    equip.EquipItem(EquipSlot::Head, "torch", 8, "");
    // Shield gets its sword before Hand does, and the search is expected to report that one. The
    // torch on the head is equipment without a weapon type and is passed over.
    equip.EquipItem(EquipSlot::Shield, "sword", 0, "s1");
    equip.EquipItem(EquipSlot::Hand, "sword", 0, "s2");
    EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::Shield);
    EXPECT_EQ(equip.GetEquippedWeapon()->uid, "s1");
    EXPECT_EQ(equip.GetEquippedWeaponData()->id, "sword");
    equip.EquipItem(EquipSlot::Shield, "torch", 8, "");
    EXPECT_EQ(equip.GetEquippedWeaponSlot(), EquipSlot::Hand);
    // Equipping takes no quantity, and putting something into an occupied slot replaces it instead
    // of adding to it.
    EXPECT_EQ(equip.GetEquippedItem(EquipSlot::Shield)->quantity, 1);
    equip.UnequipItem(EquipSlot::Hand);
    EXPECT_EQ(equip.GetEquippedWeaponData(), nullptr);
    // Head and Shield are left, in the order they were first equipped; their numeric values serve
    // as the table's keys.
    EXPECT_EQ(Slots(equip), (std::vector<int>{20, 70}));
}

TEST_F(InventoryDataTest, LookupCreatesInventoriesInTheCurrentData) {
    fixtures::SaveFolder folder;
    EXPECT_EQ(InventoryData::Get(InventoryType::Inventory, 0), nullptr) << "no save data, no inventory";
    PlayerData::NewGame("player");
    // An empty uid must not create an inventory either, as the empty table on the next line
    // confirms.
    EXPECT_EQ(InventoryData::Get(InventoryType::Storage, ""), nullptr);
    EXPECT_TRUE(PlayerData::Get()->inventories.Empty());
    EXPECT_FALSE(InventoryData::Exists("player_0"));
    // The first request by player number builds the uid from the number and stores the new
    // inventory in the save data, so Exists changes from false to true by the mere lookup.
    auto main = InventoryData::Get(InventoryType::Inventory, 0);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->uid, "player_0");
    EXPECT_EQ(main->size, 99);
    EXPECT_EQ(InventoryData::Get(InventoryType::Storage, 0), main) << "the type is used only when creating";
    EXPECT_EQ(InventoryData::GetEquip(InventoryType::Equipment, 0)->uid, "player_equip_0");
    EXPECT_TRUE(InventoryData::Exists("player_0"));
    EXPECT_TRUE(PlayerData::Get()->HasEquipInventory(0));
}

}  // namespace
}  // namespace Tillora

/*
 * Runs equip, unequip and swap calls on a player whose main inventory, equipment and worn pouch
 * are compared as printed text before and after. A table row lists just the inventories it expects
 * to change; the others must read as they did before the call, so a refusal is a row with an empty
 * map. The later tests look at what that text leaves out: uid and durability of moved records, a
 * bag's contents across a save and load, the container a used-up item leaves, and wear from
 * attacks and hits. Each test defines its items first, then spawns the character, then fills
 * slots.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/tillora/player/fixtures/EquipWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {
namespace {

using fixtures::EquipWorld;

// ---- equip, unequip and slot moves: no unit is lost or created, no two records share a uid

enum class Op { Equip, EquipTo, Unequip, UnequipTo, Swap };

// One record put in place before the call. With 'e' the slot is the number of an EquipSlot and
// quantity is not read, since an equipped record holds one unit; with 'm' and 'b' the slot is a
// cell counted from 0.
struct Stack {
    char at;   // 'm' main inventory, 'e' equipment, 'b' the equipped pouch's inventory
    int slot;
    const char* id;
    int quantity;
};

// The meaning of from, to and the two slots depends on op, and the switch in the test body decides
// it. A field that the op does not read is written as 0.
struct EquipCase {
    const char* name;
    std::vector<Stack> before;   // besides the pouch, always equipped in Backpack (50)
    bool full_main;              // main inventory slots not named above hold full stacks of apples
    Op op;
    char from;                   // Equip, EquipTo, Swap: the first inventory; Unequip, UnequipTo: 'e'
    int from_slot;               // an inventory slot, or the equip slot's value
    char to;                     // UnequipTo, Swap: the second inventory
    int to_slot;                 // EquipTo: the equip slot's value; UnequipTo, Swap: the second slot
    // Keys are the letters of Stack::at and the text is what EquipWorld::Contents prints, so "0
    // helmetx2" is two helmets in cell 0. An empty text means the inventory ends up empty, while a
    // missing key means it must not change.
    std::map<char, std::string> after;   // the inventories that change
    // gtest finds this by argument lookup and prints the row's name in failures instead of the raw
    // bytes of the struct.
    friend void PrintTo(const EquipCase& c, std::ostream* os) { *os << c.name; }
};

// Equipment numbers are EquipSlot values: helmet and cap go to 20, the pouch sits in 50, and 0 is
// no slot. In the first row three helmets lie in main cell 0; one goes to slot 20 and two stay,
// and the bag is not named because it keeps its contents. The second row differs by a worn cap:
// cell 0 would still hold a helmet after one left, so the cap could not take its place and the
// whole call is refused. With a single helmet the cell empties and the two exchange.
const std::vector<EquipCase> kCases = {
    {"EquipFromAStackMovesOne", {{'m', 0, "helmet", 3}}, false, Op::Equip, 'm', 0, 0, 0,
     {{'m', "0 helmetx2"}, {'e', "20 helmetx1, 50 pouchx1"}}},
    {"EquipOntoATakenSlotFromAStackIsRefused", {{'m', 0, "helmet", 2}, {'e', 20, "cap", 1}}, false, Op::Equip, 'm', 0, 0, 0,
     {}},
    {"EquipOntoATakenSlotExchangesASingleItem", {{'m', 4, "helmet", 1}, {'e', 20, "cap", 1}}, false, Op::Equip, 'm', 4, 0,
     0, {{'m', "4 capx1"}, {'e', "20 helmetx1, 50 pouchx1"}}},
    {"EquipOfAPlainItemIsRefused", {{'m', 0, "apple", 3}}, false, Op::Equip, 'm', 0, 0, 0, {}},
    {"EquipFromTheBagExchangesWithAnItemThatIsNoBag", {{'b', 1, "cap", 1}, {'e', 20, "helmet", 1}}, false, Op::Equip, 'b', 1,
     0, 0, {{'b', "1 helmetx1"}, {'e', "20 capx1, 50 pouchx1"}}},
    {"EquipFromTheBagNeverPutsTheBagIntoItself", {{'b', 0, "quiver", 1}}, false, Op::Equip, 'b', 0, 0, 0, {}},
    {"EquipFromTheBagIntoAFreeSlot", {{'b', 2, "quiver", 1}}, false, Op::EquipTo, 'b', 2, 0, 60,
     {{'b', ""}, {'e', "50 pouchx1, 60 quiverx1"}}},
    {"EquipToSlotNoneIsRefused", {{'m', 0, "helmet", 1}}, false, Op::EquipTo, 'm', 0, 0, 0, {}},
    {"EquipFromTheEquipmentIsRefused", {{'e', 20, "helmet", 1}}, false, Op::EquipTo, 'e', 20, 0, 30, {}},
    {"UnequipGoesToTheMainInventory", {{'e', 20, "cap", 1}}, false, Op::Unequip, 'e', 20, 0, 0,
     {{'m', "0 capx1"}, {'e', "50 pouchx1"}}},
    {"UnequipWithAFullMainInventoryGoesToTheBag", {{'e', 20, "cap", 1}}, true, Op::Unequip, 'e', 20, 0, 0,
     {{'b', "0 capx1"}, {'e', "50 pouchx1"}}},
    {"UnequipOfTheBagWithAFullMainInventoryKeepsItOn", {}, true, Op::Unequip, 'e', 50, 0, 0, {}},
    {"UnequipOfABagNeverJoinsAStack", {{'m', 2, "pouch", 1}}, false, Op::Unequip, 'e', 50, 0, 0,
     {{'m', "0 pouchx1, 2 pouchx1"}, {'e', ""}}},
    {"UnequipToAnEmptyCell", {{'e', 20, "cap", 1}}, false, Op::UnequipTo, 'e', 20, 'm', 7,
     {{'m', "7 capx1"}, {'e', "50 pouchx1"}}},
    {"UnequipToAStackOfTheSameItem", {{'m', 3, "helmet", 2}, {'e', 20, "helmet", 1}}, false, Op::UnequipTo, 'e', 20, 'm', 3,
     {{'m', "3 helmetx3"}, {'e', "50 pouchx1"}}},
    {"UnequipToAFullStackIsRefused", {{'m', 3, "helmet", 5}, {'e', 20, "helmet", 1}}, false, Op::UnequipTo, 'e', 20, 'm', 3,
     {}},
    {"UnequipToExchangesWithASingleItemOfTheSameSlot", {{'m', 3, "helmet", 1}, {'e', 20, "cap", 1}}, false, Op::UnequipTo,
     'e', 20, 'm', 3, {{'m', "3 capx1"}, {'e', "20 helmetx1, 50 pouchx1"}}},
    {"UnequipToAnItemOfAnotherSlotIsRefused", {{'m', 3, "sword", 1}, {'e', 20, "cap", 1}}, false, Op::UnequipTo, 'e', 20,
     'm', 3, {}},
    {"UnequipToTheBagRefusesTheBag", {}, false, Op::UnequipTo, 'e', 50, 'b', 0, {}},
    // Two pouches of one stack would keep one uid, and one pouch's contents with it: they exchange.
    {"UnequipOfABagOntoTheSameBagExchangesThem", {{'m', 2, "pouch", 1}}, false, Op::UnequipTo, 'e', 50, 'm', 2, {}},
    {"UnequipToPastTheInventorysEndIsRefused", {{'e', 20, "cap", 1}}, false, Op::UnequipTo, 'e', 20, 'm', 15, {}},
    {"UnequipToTheEquipmentIsRefused", {{'e', 20, "cap", 1}}, false, Op::UnequipTo, 'e', 20, 'e', 30, {}},
    {"SwapOfAStackIntoItsEquipSlotEquipsOne", {{'m', 0, "helmet", 3}}, false, Op::Swap, 'm', 0, 'e', 20,
     {{'m', "0 helmetx2"}, {'e', "20 helmetx1, 50 pouchx1"}}},
    {"SwapIntoAnotherEquipSlotIsRefused", {{'m', 0, "helmet", 1}}, false, Op::Swap, 'm', 0, 'e', 10, {}},
    {"SwapIntoKeyZeroIsRefused", {{'m', 0, "helmet", 1}}, false, Op::Swap, 'm', 0, 'e', 0, {}},
    {"SwapOfAPlainItemIntoTheEquipmentIsRefused", {{'m', 0, "apple", 3}}, false, Op::Swap, 'm', 0, 'e', 20, {}},
    {"SwapOutOfAnEquipSlotUnequipsIntoTheCell", {{'e', 20, "cap", 1}}, false, Op::Swap, 'e', 20, 'm', 4,
     {{'m', "4 capx1"}, {'e', "50 pouchx1"}}},
    {"SwapWithinTheEquipmentIsRefused", {{'e', 20, "cap", 1}}, false, Op::Swap, 'e', 20, 'e', 10, {}},
};

class PlayerEquipMove : public testing::TestWithParam<EquipCase> {};

// The contents of all three inventories after the setup become the expectation, and the row's
// after map then overwrites the entries it names. A call that disturbs an unlisted inventory fails
// the row even when the listed ones are right.
TEST_P(PlayerEquipMove, MovesOrRefusesWithNoUnitLostOrCreated) {
    const EquipCase& c = GetParam();
    EquipWorld w;
    w.Item("apple", 20);
    // The 5 is the stack limit. Rows with two or three helmets in one cell need more than 1, and
    // UnequipToAFullStackIsRefused counts on five being full.
    w.Equipment("helmet", EquipSlot::Head, 5);
    w.Equipment("cap", EquipSlot::Head);
    w.Equipment("sword", EquipSlot::Hand)->weapon_type = WeaponType::WeaponMelee;
    // Shares the Backpack slot with the pouch. Equipping it out of the pouch would push the pouch
    // into its own inventory, which is the exchange one row expects to be refused.
    w.Equipment("quiver", EquipSlot::Backpack);
    // Pouches may stack up to 3, so when an unequipped pouch does not join another one, the reason
    // is the rule for bags and not a full stack.
    w.Bag("pouch", 4)->inventory_max = 3;
    auto& inventory = w.Spawn();
    // The reference is used again after the call, also in the row that takes the pouch off, so the
    // contents can be compared while the bag is no longer worn.
    InventoryData& bag = w.EquipBag(*ItemData::Get("pouch"), "pouch-uid");
    auto pick = [&](char at) -> InventoryData& { return at == 'b' ? bag : at == 'e' ? w.Equip() : w.Main(); };
    for (const Stack& s : c.before) {
        if (s.at == 'e') {
            // The uid is built from the letter and the slot, for example "ue20" or "um0", so
            // records in different places start with different uids. The 3 is the durability.
            w.Equip().EquipItem(static_cast<EquipSlot>(s.slot), s.id, 3, std::string("u") + s.at + std::to_string(s.slot));
        } else {
            pick(s.at).AddItemAt(s.id, s.slot, s.quantity, 3, std::string("u") + s.at + std::to_string(s.slot));
        }
    }
    // Comes after the row's own records, because the apples take the cells that are still free.
    // Filling first would leave no room for the records.
    if (c.full_main) EquipWorld::Fill(w.Main(), *ItemData::Get("apple"));
    std::map<char, std::string> expected;
    for (char at : {'m', 'e', 'b'}) expected[at] = EquipWorld::Contents(pick(at));
    for (const auto& [at, text] : c.after) expected[at] = text;
    const auto units = w.Units();
    // A precondition: if the setup already had two records with one uid, the same check after the
    // call would say nothing about the call.
    ASSERT_EQ(w.SharedUid(), "");

    // EquipItem and UnequipItem find the target themselves, the other three are told. SwapItems
    // takes the equip slot as a plain number like any cell, which is how a row can hand it key 0
    // or a slot that is not the item's own.
    switch (c.op) {
        case Op::Equip: inventory.EquipItem(&pick(c.from), c.from_slot); break;
        case Op::EquipTo: inventory.EquipItemTo(&pick(c.from), c.from_slot, static_cast<EquipSlot>(c.to_slot)); break;
        case Op::Unequip: inventory.UnequipItem(static_cast<EquipSlot>(c.from_slot)); break;
        case Op::UnequipTo: inventory.UnequipItemTo(&pick(c.to), static_cast<EquipSlot>(c.from_slot), c.to_slot); break;
        case Op::Swap: inventory.SwapItems(&pick(c.from), c.from_slot, &pick(c.to), c.to_slot); break;
    }

    for (const auto& [at, text] : expected) EXPECT_EQ(EquipWorld::Contents(pick(at)), text) << "inventory " << at;
    EXPECT_EQ(w.Units(), units) << "no unit is lost or created";
    EXPECT_EQ(w.SharedUid(), "") << "each stack and equipped item keeps a uid of its own";
    // Units and uids would still add up if two helmets were worn as one record, so the limit of
    // one unit for each equip slot is checked by itself.
    for (const auto& [slot, record] : w.Equip().items) EXPECT_EQ(record->quantity, 1) << "equip slot " << slot;
}

// The row's name becomes part of the test name, so it has to be unique in the table and may hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, PlayerEquipMove, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<EquipCase>& info) { return std::string(info.param.name); });

// What moves keeps its durability and uid; the unit leaving a stack takes a new uid.
TEST(PlayerEquipRecords, EquippingAndUnequippingKeepDurabilityAndUid) {
    EquipWorld w;
    w.Equipment("helmet", EquipSlot::Head, 5);
    w.Equipment("cap", EquipSlot::Head);
    auto& inventory = w.Spawn();
    w.Main().AddItemAt("helmet", 0, 3, 7, "stack");
    inventory.EquipItem(0);
    auto worn = w.Equip().GetEquippedItem(EquipSlot::Head);
    ASSERT_TRUE(worn);
    EXPECT_FLOAT_EQ(worn->durability, 7);
    // Two helmets stay in the cell under "stack", so the one that left needs another uid.
    EXPECT_NE(worn->uid, "stack");
    EXPECT_EQ(w.Main().GetItem(0)->uid, "stack") << "the stack keeps its uid";

    // Copied now, because the exchange below moves the helmet out of the Head slot and its uid has
    // to be found again in cell 5.
    const std::string worn_uid = worn->uid;
    // A single cap in the target cell fits the slot being emptied, so the unequip turns into an
    // exchange. Durabilities 7 and 2 and both uids have to change places with their items.
    w.Main().AddItemAt("cap", 5, 1, 2, "cap-uid");
    inventory.UnequipItemTo(&w.Main(), EquipSlot::Head, 5);
    EXPECT_EQ(*w.Main().GetItem(5), InventoryItemData("helmet", 1, 7, worn_uid));
    EXPECT_EQ(*w.Equip().GetEquippedItem(EquipSlot::Head), InventoryItemData("cap", 1, 2, "cap-uid"));
}

// ---- bags

TEST(PlayerEquipBag, EquippingABagOpensItsCellsAndUnequippingKeepsItsItemsSaved) {
    EquipWorld w;
    auto apple = w.Item("apple", 20);
    auto pear = w.Item("pear", 20);
    auto pouch = w.Bag("pouch", 4);
    auto& inventory = w.Spawn();
    w.Main().AddItemAt("pouch", 0, 1, 0, "pouch-uid");
    EquipWorld::Fill(w.Main(), *apple);
    // The pouch lies in cell 0 and apples fill the rest. A pouch that is carried but not worn
    // offers no room.
    EXPECT_FALSE(inventory.CanTakeItem(pear.get(), 2));

    inventory.EquipItem(0);
    ASSERT_TRUE(inventory.GetBagData());
    EXPECT_EQ(inventory.GetBagData()->uid, "pouch-uid");
    EXPECT_EQ(inventory.GetBagData()->size, 4);
    // Wearing the pouch freed main cell 0. It is filled again so that the pears have nowhere to go
    // but the bag.
    EquipWorld::Fill(w.Main(), *apple);
    inventory.GainItem(pear.get(), 2);
    EXPECT_EQ(EquipWorld::Contents(*inventory.GetBagData()), "0 pearx2") << "the full main inventory sends it to the bag";
    EXPECT_EQ(inventory.CountItem(pear.get()), 2);
    // The main inventory is full, so the free cells counted here are the three left in the pouch.
    EXPECT_TRUE(inventory.HasEmptySlot());

    // Takes out the whole stack of 20 apples, which makes cell 6 the one free main cell and fixes
    // where the pouch must land.
    w.Main().RemoveItemAt(6, 20);
    inventory.UnequipItem(EquipSlot::Backpack);
    EXPECT_EQ(*w.Main().GetItem(6), InventoryItemData("pouch", 1, 0, "pouch-uid"));
    EXPECT_FALSE(inventory.GetBagData());
    EXPECT_EQ(inventory.CountItem(pear.get()), 0) << "a bag that is not worn is not searched";

    ASSERT_TRUE(w.Data().Save());
    ASSERT_TRUE(PlayerData::Load("inventory"));
    ASSERT_TRUE(InventoryData::Exists("pouch-uid")) << "the contents stay under the bag's uid";
    // After the load the pouch is still in cell 6. Wearing it has to lead back to the saved pears
    // through its uid.
    inventory.EquipItem(6);
    ASSERT_TRUE(inventory.GetBagData());
    EXPECT_EQ(EquipWorld::Contents(*inventory.GetBagData()), "0 pearx2");
    EXPECT_EQ(inventory.CountItem(pear.get()), 2);
}

// ---- consuming and wearing

TEST(PlayerEquipRemove, AUsedUpItemLeavesItsContainerInTheSameSlot) {
    EquipWorld w;
    auto can = w.Equipment("can", EquipSlot::Hand);
    // Differs from the durability 1 the full can is worn with, so the result shows which of the
    // two the container received.
    can->durability = 4;
    auto full = w.Equipment("full_can", EquipSlot::Hand);
    full->container_data = can;
    w.Equipment("torch", EquipSlot::Hand);
    auto& inventory = w.Spawn();

    w.Equip().EquipItem(EquipSlot::Hand, "full_can", 1, "full-uid");
    inventory.RemoveEquipItem(EquipSlot::Hand);
    auto left = w.Equip().GetEquippedItem(EquipSlot::Hand);
    ASSERT_TRUE(left);
    EXPECT_EQ(left->item_id, "can");
    EXPECT_EQ(left->quantity, 1);
    EXPECT_FLOAT_EQ(left->durability, 4) << "the container's own durability";
    EXPECT_FALSE(left->uid.empty());
    EXPECT_NE(left->uid, "full-uid");

    w.Equip().EquipItem(EquipSlot::Hand, "torch", 1, "torch-uid");
    inventory.RemoveEquipItem(EquipSlot::Hand);
    EXPECT_FALSE(w.Equip().GetEquippedItem(EquipSlot::Hand)) << "without a container the slot empties";
    // Removing from a slot that is already empty must do nothing.
    inventory.RemoveEquipItem(EquipSlot::Hand);
    EXPECT_TRUE(w.Equip().items.Empty());
}

// The second value builds on the first, since both calls act on the same record. WeaponByCount
// goes from 10 to 9 with the attack and stays at 9 with the hit; ArmourByCount stays at 10 and
// then drops to 9.
struct WearCase {
    const char* name;
    bool weapon;
    DurabilityType type;
    float after_attack;   // durability 10 after one attack, (true, -1)
    float after_hit;      // and then after one hit taken, (false, -1)
    friend void PrintTo(const WearCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerEquipWear : public testing::TestWithParam<WearCase> {};

TEST_P(PlayerEquipWear, AttacksWearWeaponsAndHitsWearTheRestByCount) {
    const WearCase& c = GetParam();
    EquipWorld w;
    auto item = w.Equipment("thing", c.weapon ? EquipSlot::Hand : EquipSlot::Body);
    item->durability_type = c.type;
    item->durability = 10;
    if (c.weapon) item->weapon_type = WeaponType::WeaponMelee;
    auto& inventory = w.Spawn();
    const EquipSlot slot = item->equip_slot;
    w.Equip().EquipItem(slot, "thing", 10, "thing-uid");
    w.Equip().EquipItem(EquipSlot::Slot9, "unknown", 10, "unknown-uid");   // no definition: left alone

    inventory.UpdateAllEquippedItemsDurability(true, -1);
    EXPECT_FLOAT_EQ(w.Equip().GetEquippedItem(slot)->durability, c.after_attack);
    inventory.UpdateAllEquippedItemsDurability(false, -1);
    EXPECT_FLOAT_EQ(w.Equip().GetEquippedItem(slot)->durability, c.after_hit);
    EXPECT_FLOAT_EQ(w.Equip().GetEquippedItem(EquipSlot::Slot9)->durability, 10);
}

// The rows by time and by spoilage keep 10 through both calls, as attacks and hits wear only what
// is counted by use.
INSTANTIATE_TEST_SUITE_P(Table, PlayerEquipWear,
                         testing::Values(WearCase{"WeaponByCount", true, DurabilityType::UsageCount, 9, 9},
                                         WearCase{"WeaponByTime", true, DurabilityType::UsageTime, 10, 10},
                                         WearCase{"ArmourByCount", false, DurabilityType::UsageCount, 10, 9},
                                         WearCase{"ArmourThatSpoils", false, DurabilityType::Spoilage, 10, 10}),
                         [](const testing::TestParamInfo<WearCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tillora

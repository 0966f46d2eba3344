/*
 * Drives a player's inventory with a fake body through starting items, gains, pick-ups, use,
 * eating, drops, building and moves between cells. A gain tries the main inventory, then the worn
 * bag, then the floor; a pick-up takes the same first two steps but leaves the item lying when
 * both fail. Taking by hand has two halves, one at once and one when the body's action ends, so
 * tests finish or hold back that action themselves. Many checks add up an item's quantity over the
 * places it can be in, which catches lost and doubled units alike.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/data/BonusEffectData.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/data/PlantData.h"
#include "tillora/core/save/PlayerCharacterData.h"

namespace Tillora {
namespace {

using fixtures::FakeWorldItem;
using fixtures::InventoryWorld;

TEST(PlayerInventoryStart, ANewCharacterGetsEachStartingItemOnceAndALoadedOneNone) {
    InventoryWorld w;
    auto axe = w.Item("axe");
    auto seed = w.Item("seed");
    // The callback sets size and starting items before the character starts, which is when they
    // are used.
    auto& inventory = w.Spawn({}, [&](PlayerCharacterInventory& i) {
        i.inventory_size = 12;
        i.starting_items = {axe, seed, seed};
    });
    EXPECT_EQ(w.Main().size, 12);
    EXPECT_EQ(w.Equip().size, 99);
    ASSERT_TRUE(w.Main().GetItem(0) && w.Main().GetItem(1));
    EXPECT_EQ(w.Main().GetItem(0)->item_id, "axe");
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 1);
    EXPECT_EQ(w.Main().GetItem(1)->item_id, "seed");
    EXPECT_EQ(w.Main().GetItem(1)->quantity, 2) << "a starting item listed twice stacks";
    EXPECT_EQ(w.Main().items.Count(), 2u);
    EXPECT_FALSE(w.Main().GetItem(0)->uid.empty());
    EXPECT_NE(w.Main().GetItem(0)->uid, w.Main().GetItem(1)->uid);
    EXPECT_EQ(PlayerInventories().Get(0), &inventory);

    // The same player in the next scene (or after a load) finds its inventory already there.
    w.Main().RemoveItemAt(0, 1);
    platform::SceneObject& again = w.world.CreateObject("Player again");
    again.AddComponent<fixtures::FakeBody>();
    auto& second = again.AddComponent<PlayerCharacterInventory>();
    // The axe was removed just before, so handing out starting items a second time would bring its
    // count from 0 back to 1.
    second.starting_items = {axe};
    w.world.Step(0.02f);
    EXPECT_EQ(w.Main().CountItem("axe"), 0);
    EXPECT_EQ(w.Main().CountItem("seed"), 2);
}

// Where a gain goes: the main inventory, the bag when only the bag has room, else the floor.
struct GainCase {
    const char* name;
    bool main_full;
    bool bag;
    bool bag_full;
    bool gain_bag_item;
    // The place that should hold the whole gain. The test works it out from the counts afterwards,
    // looking at main, bag and floor in that order.
    const char* expected;   // "main", "bag" or "floor"
    friend void PrintTo(const GainCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerInventoryGain : public testing::TestWithParam<GainCase> {};

// Runs the same gain with the main inventory and the bag open, full or absent. The sum over all
// three places is checked before the place itself, so a lost or doubled unit shows even when the
// label is right.
TEST_P(PlayerInventoryGain, GoesToTheMainInventoryThenTheBagThenTheFloorWithNoUnitLost) {
    const GainCase& c = GetParam();
    InventoryWorld w;
    auto filler = w.Item("stone");
    auto apple = w.Item("apple");
    auto pouch = w.Bag("pouch", 4);
    auto sack = w.Bag("sack", 6);
    auto& inventory = w.Spawn({3, 0, 4});
    if (c.main_full) InventoryWorld::Fill(w.Main(), *filler);
    // Null when the row wears no bag; the later uses test for it and then count 0 in the bag.
    InventoryData* bag = c.bag ? &w.EquipBag(*pouch) : nullptr;
    if (bag && c.bag_full) InventoryWorld::Fill(*bag, *filler);
    const ItemData& gained = c.gain_bag_item ? *sack : *apple;
    const int quantity = c.gain_bag_item ? 1 : 3;

    inventory.GainItem(&gained, quantity);

    const int in_main = w.Main().CountItem(gained.id);
    const int in_bag = bag ? bag->CountItem(gained.id) : 0;
    const int on_floor = w.DroppedQuantity(gained.id);
    EXPECT_EQ(in_main + in_bag + on_floor, quantity) << "every unit is somewhere, once";
    const std::string where = in_main ? "main" : in_bag ? "bag" : "floor";
    EXPECT_EQ(where, c.expected);
    if (where == "floor") {
        EXPECT_EQ(w.Created("Item " + gained.id), 1) << "one world item for the whole quantity";
        // One world item was made for the gain, so the first dropped record is the one to look at.
        const auto& [uid, record] = *w.Data().dropped_items.begin();
        EXPECT_EQ(record->pos.ToVector3(), platform::Vector3(3, 0, 4)) << "at the character";
        EXPECT_FALSE(uid.empty());
    }
    // The answer and the gain differ in one case. A sack with the main inventory full and room in
    // the worn pouch drops to the floor, since a bag does not go into a bag, yet CanTakeItem says
    // true; the second half of the condition covers it. For apples with a full main inventory and
    // no bag both halves are false.
    EXPECT_EQ(inventory.CanTakeItem(&gained, quantity), where != "floor" || (c.gain_bag_item && c.bag && !c.bag_full))
        << "CanTakeItem does not exclude a bag item from the bag";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, PlayerInventoryGain,
    testing::Values(GainCase{"RoomInTheMainInventory", false, true, false, false, "main"},
                    GainCase{"MainFullGoesToTheBag", true, true, false, false, "bag"},
                    GainCase{"MainFullWithoutBagDropsAtTheFeet", true, false, false, false, "floor"},
                    GainCase{"MainAndBagFullDropsAtTheFeet", true, true, true, false, "floor"},
                    GainCase{"ABagItemNeverGoesIntoTheBag", true, true, false, true, "floor"}),
    [](const testing::TestParamInfo<GainCase>& info) { return std::string(info.param.name); });

TEST(PlayerInventoryGainStack, AQuantityIsNeverSplitOverStacks) {
    InventoryWorld w;
    auto berry = w.Item("berry", 20);
    auto filler = w.Item("stone");
    auto& inventory = w.Spawn();
    // Two short of the limit of 20, so a gain of 3 would reach 21 and does not fit.
    w.Main().AddItemAt("berry", 0, 18, 0, "b");
    inventory.GainItem(berry.get(), 3);
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 18);
    EXPECT_EQ(w.Main().GetItem(1)->quantity, 3) << "the 3 form a new stack";

    // Frees cell 1 so that Fill can close it with stones. The berry stack keeps its space for 2,
    // and a gain of 3 must not use it.
    w.Main().RemoveItemAt(1, 3);
    InventoryWorld::Fill(w.Main(), *filler);
    inventory.GainItem(berry.get(), 3);
    EXPECT_EQ(w.Main().CountItem("berry"), 18);
    EXPECT_EQ(w.DroppedQuantity("berry"), 3) << "all 3 drop, none tops up the stack of 18";
}

TEST(PlayerInventoryGainStack, WhatCannotLieInTheWorldLeavesNoRecordBehind) {
    InventoryWorld w;
    // Made through defs directly, whereas w.Item is used for things that can lie in the world.
    auto ghost = w.defs.Item("ghost");   // no world template
    auto filler = w.Item("stone");
    auto& inventory = w.Spawn();
    InventoryWorld::Fill(w.Main(), *filler);
    inventory.GainItem(ghost.get(), 1);
    EXPECT_TRUE(w.Data().dropped_items.Empty()) << "a record with nothing to show it would come back on every load";
}

TEST(PlayerInventoryGainEquip, EquipsOneAndPutsTheReplacedItemBackAmongTheItems) {
    InventoryWorld w;
    auto helmet = w.Item("helmet", 1);
    auto hat = w.Item("hat", 1);
    // Both become Head equipment before the character spawns, so they compete for one slot.
    for (auto* item : {helmet.get(), hat.get()}) {
        item->type = ItemType::Equipment;
        item->equip_slot = EquipSlot::Head;
    }
    auto& inventory = w.Spawn();
    w.Equip().EquipItem(EquipSlot::Head, "hat", 5, "hat-uid");

    // Naming the equipment as the receiving inventory makes the gain wear the helmet. The hat it
    // pushes out moves as a whole record, so its durability 5 and its uid arrive in main cell 0.
    inventory.GainItem(&w.Equip(), helmet.get(), 4);
    ASSERT_TRUE(w.Equip().GetEquippedItem(EquipSlot::Head));
    EXPECT_EQ(w.Equip().GetEquippedItem(EquipSlot::Head)->item_id, "helmet");
    EXPECT_EQ(w.Equip().GetEquippedItem(EquipSlot::Head)->quantity, 1) << "one, whatever was asked";
    ASSERT_TRUE(w.Main().GetItem(0));
    EXPECT_EQ(*w.Main().GetItem(0), InventoryItemData("hat", 1, 5, "hat-uid")) << "the hat is kept, uid and wear";
}

TEST(PlayerInventoryBag, TheBestBagIsTheLargestAndHoldsWhatItsDefinitionSays) {
    InventoryWorld w;
    auto pouch = w.Bag("pouch", 4);
    auto sack = w.Bag("sack", 6);
    auto& inventory = w.Spawn();
    EXPECT_FALSE(inventory.GetBagData());
    w.Equip().EquipItem(EquipSlot::Backpack, "pouch", 0, "pouch-uid");
    w.Equip().EquipItem(EquipSlot::Accessory, "sack", 0, "sack-uid");
    w.Equip().EquipItem(EquipSlot::Slot8, "sack", 0, "");   // no uid: no inventory of its own
    ASSERT_TRUE(inventory.GetBestEquippedBag());
    EXPECT_EQ(inventory.GetBestEquippedBag()->uid, "sack-uid");
    // Three bags are worn but two count, because the one without a uid has no inventory that could
    // be opened.
    EXPECT_EQ(inventory.GetAllEquippedBags().size(), 2u);
    ASSERT_TRUE(inventory.GetBagData());
    // The sack with 6 cells wins over the pouch with 4, although the pouch sits in the Backpack
    // slot.
    EXPECT_EQ(inventory.GetBagData()->uid, "sack-uid");
    EXPECT_EQ(inventory.GetBagData()->size, 6) << "sized by the bag, with or without a bag panel";
}

// ---- picking up

TEST(PlayerInventoryTake, AHandTakeFacesTheItemRaisesOnTakeAndAddsWhenTheActionEnds) {
    InventoryWorld w;
    auto sword = w.Item("sword", 1);
    // Unlike the 12 in the dropped record, so the sword picked up shows that its wear comes from
    // the record and not from its definition.
    sword->durability = 50;
    auto& inventory = w.Spawn();
    // The record and the world item share the uid "sword-uid", which is how the take finds the
    // saved durability.
    w.Data().AddDroppedItem("sword", "", Vector3Data(0, 0, 5), 1, 12, "sword-uid");
    auto item = std::make_shared<FakeWorldItem>(sword.get(), 1, "sword-uid", platform::Vector3(0, 0, 5));
    int raised = 0;
    inventory.onTakeItem.AddListener([&](WorldItem& taken) {
        EXPECT_EQ(&taken, item.get());
        ++raised;
    });

    inventory.TakeItem(item);
    EXPECT_EQ(raised, 1) << "at once, before the action";
    EXPECT_EQ(w.body->faced, platform::Vector3(0, 0, 5));
    EXPECT_FLOAT_EQ(w.body->pending_duration, 0.4f);
    EXPECT_EQ(w.Main().CountItem("sword"), 0) << "nothing until the action ends";
    // The first take is still pending, so this one must neither raise onTakeItem again nor queue a
    // second add.
    inventory.TakeItem(item);
    EXPECT_EQ(raised, 1) << "refused while the player is in an action";

    // Runs the callback that the take left with the body. The item moves into the inventory here
    // and not in TakeItem.
    w.body->FinishAction();
    ASSERT_TRUE(w.Main().GetItem(0));
    EXPECT_EQ(*w.Main().GetItem(0), InventoryItemData("sword", 1, 12, "sword-uid")) << "as it was dropped";
    EXPECT_EQ(item->takes, 1);
    // The record has to go with the item, or the sword would lie in the world again after a load.
    EXPECT_FALSE(w.Data().GetDroppedItem("sword-uid"));
}

TEST(PlayerInventoryTake, AnItemTakenMeanwhileIsNotAddedTwice) {
    InventoryWorld w;
    auto coin = w.Item("coin");
    auto& inventory = w.Spawn();
    auto item = std::make_shared<FakeWorldItem>(coin.get(), 4, "coin-uid");
    inventory.TakeItem(item);
    // Lifts the end of the hand take out of the body so that it can run after the automatic take.
    // The member is then cleared by hand, because a moved-from function object is not promised to
    // be empty.
    auto pending = std::move(w.body->pending);
    w.body->pending = nullptr;
    inventory.AutoTakeItem(item);   // the auto-collect of the same frame
    // The hand take ends after the item is already gone. It has to notice that and add nothing, or
    // the count would be 8 instead of 4.
    pending();
    EXPECT_EQ(w.Main().CountItem("coin"), 4);
    EXPECT_EQ(item->takes, 1);
}

// Where a pick-up goes, by the take rule; with no room it is refused and the item stays.
struct TakeCase {
    const char* name;
    bool main_full;
    bool bag;
    bool bag_item;
    const char* expected;   // "main", "bag" or "stays"
    friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerInventoryTakeRule : public testing::TestWithParam<TakeCase> {};

TEST_P(PlayerInventoryTakeRule, ByHandAndAutomaticallyAlike) {
    const TakeCase& c = GetParam();
    // Each way of taking gets a world of its own, so the second run does not start with what the
    // first one took.
    for (bool by_hand : {true, false}) {
        InventoryWorld w;
        auto filler = w.Item("stone");
        auto apple = w.Item("apple");
        auto pouch = w.Bag("pouch", 4);
        auto sack = w.Bag("sack", 6);
        auto& inventory = w.Spawn();
        if (c.main_full) InventoryWorld::Fill(w.Main(), *filler);
        InventoryData* bag = c.bag ? &w.EquipBag(*pouch) : nullptr;
        const ItemData& data = c.bag_item ? *sack : *apple;
        auto item = std::make_shared<FakeWorldItem>(&data, 1, "taken-uid");
        // Saved under the world item's uid, as for a real dropped item, so that taking it has a
        // record to remove.
        w.Data().AddDroppedItem(data.id, "", Vector3Data(), 1, 0, "taken-uid");

        if (by_hand) {
            inventory.TakeItem(item);
            w.body->FinishAction();
        } else {
            inventory.AutoTakeItem(item);
        }
        const int in_main = w.Main().CountItem(data.id);
        const int in_bag = bag ? bag->CountItem(data.id) : 0;
        const std::string where = in_main ? "main" : in_bag ? "bag" : "stays";
        EXPECT_EQ(where, c.expected) << (by_hand ? "by hand" : "automatically");
        EXPECT_EQ(item->exists, where == "stays");
        // An item that stays is counted through its dropped record, so a refusal must keep the
        // record. A taken item whose record remained would give 2.
        EXPECT_EQ(in_main + in_bag + w.DroppedQuantity(data.id), 1) << "one unit, in one place";
    }
}

INSTANTIATE_TEST_SUITE_P(Rules, PlayerInventoryTakeRule,
                         testing::Values(TakeCase{"RoomInTheMainInventory", false, true, false, "main"},
                                         TakeCase{"MainFullGoesToTheBag", true, true, false, "bag"},
                                         TakeCase{"MainFullWithoutBagIsRefused", true, false, false, "stays"},
                                         TakeCase{"ABagItemIsRefusedByTheBag", true, true, true, "stays"}),
                         [](const testing::TestParamInfo<TakeCase>& info) { return std::string(info.param.name); });

// ---- consuming

TEST(PlayerInventoryUse, ContainersComeBackForTheUnitsThatWereThere) {
    InventoryWorld w;
    auto bottle = w.Item("bottle");
    auto milk = w.Item("milk");
    milk->container_data = bottle;
    auto& inventory = w.Spawn();
    w.Main().AddItemAt("milk", 0, 3, 0, "m");
    // Asks for 5 with 3 held. Containers are counted by the units really taken, so 5 bottles would
    // be 2 from nothing.
    inventory.UseItem(milk.get(), 5);
    EXPECT_EQ(w.Main().CountItem("milk"), 0);
    EXPECT_EQ(w.Main().CountItem("bottle"), 3) << "3 held, 3 bottles";

    // A unit from the equipment returns its container there, by the room rule.
    w.Equip().EquipItem(EquipSlot::Hand, "milk", 0, "hand-milk");
    inventory.RemoveItem(milk.get(), 1);
    // The main inventory has no milk left, so the removal reaches the one held in the hand.
    EXPECT_FALSE(w.Equip().GetEquippedItem(EquipSlot::Hand));
    // The bottle goes to key 0 of the equipment and not into the Hand slot the milk left, so it is
    // read with GetItem and not as a worn item.
    ASSERT_TRUE(w.Equip().GetItem(0));
    EXPECT_EQ(w.Equip().GetItem(0)->item_id, "bottle");
}

TEST(PlayerInventoryUse, AGroupIsUsedFromTheMainInventoryThenTheEquipmentThenTheBag) {
    InventoryWorld w;
    auto wood = std::make_shared<GroupData>();
    auto oak = w.Item("oak");
    auto pine = w.Item("pine");
    oak->groups = {wood};
    pine->groups = {wood};
    auto pouch = w.Bag("pouch", 4);
    auto& inventory = w.Spawn();
    InventoryData& bag = w.EquipBag(*pouch);
    w.Main().AddItemAt("oak", 0, 2, 0, "o");
    w.Main().AddItemAt("pine", 1, 1, 0, "p");
    bag.AddItemAt("pine", 0, 5, 0, "bp");
    EXPECT_EQ(inventory.CountItemInGroup(wood.get()), 8);

    // Two oak and one pine in the main inventory give 3 of the 4. The worn pouch is the only
    // equipment and is not in the group, so the last unit comes from the bag, which goes from 5 to
    // 4.
    inventory.UseItemInGroup(wood.get(), 4);
    EXPECT_EQ(w.Main().CountItemInGroup(wood.get()), 0);
    EXPECT_EQ(bag.CountItem("pine"), 4);
    // With the main inventory used up, the first match is the pine in the bag.
    EXPECT_EQ(inventory.GetFirstItemInGroup(wood.get())->uid, "bp");
}

TEST(PlayerInventoryEat, EatingOneAppliesItsValuesBonusesAndContainer) {
    InventoryWorld w;
    fixtures::FakeAttributes attributes(0);
    auto bowl = w.Item("bowl");
    auto soup = w.Item("soup");
    soup->type = ItemType::Consumable;
    soup->eat_hp = 5;
    soup->eat_hunger = 20;
    soup->eat_happiness = -2;
    soup->container_data = bowl;
    auto warm = std::make_shared<BonusEffectData>();
    warm->type = BonusType::ColdResist;
    warm->value = 3;
    soup->eat_bonus = {warm};
    soup->eat_bonus_duration = 2;
    auto stone = w.Item("stone");
    auto& inventory = w.Spawn();
    w.Main().AddItemAt("soup", 0, 2, 0, "s");
    w.Main().AddItemAt("stone", 1, 1, 0, "st");

    // One soup of the two is eaten and its bowl comes back as a separate item.
    inventory.EatItem(0);
    inventory.EatItem(1);   // not a consumable
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 1);
    EXPECT_EQ(w.Main().CountItem("bowl"), 1);
    EXPECT_EQ(w.Main().CountItem("stone"), 1);
    using A = AttributeType;
    const std::vector<std::pair<A, float>> expected{
        {A::Health, 5}, {A::Energy, 0}, {A::Hunger, 20}, {A::Thirst, 0}, {A::Happiness, -2}};
    // The list is exact: all five attributes are reported in this order, also those with amount 0,
    // and the refused stone adds no further entries.
    EXPECT_EQ(attributes.added, expected);
    EXPECT_FLOAT_EQ(PlayerCharacterData::Get(0)->GetTotalTimedBonus(BonusType::ColdResist), 3);
}

// ---- dropping and building

TEST(PlayerInventoryDrop, AStackGoesIntoTheWorldAsOneItemWithItsRecord) {
    InventoryWorld w;
    auto rope = w.Item("rope");
    auto& inventory = w.Spawn({2, 0, 1});
    // Quantity 7 and durability 3.5 are both different from a fresh single item, so the record
    // shows whether the whole stack was carried over.
    w.Main().AddItemAt("rope", 4, 7, 3.5f, "rope-uid");
    platform::SceneObject* dropped = nullptr;
    // Keeps the object that the event hands out, so the test can check that listeners get the item
    // that was created and not null.
    inventory.onDropItem.AddListener([&](platform::SceneObject* o) { dropped = o; });

    inventory.DropItem(4);
    EXPECT_FALSE(w.Main().GetItem(4));
    auto record = w.Data().GetDroppedItem("rope-uid");
    ASSERT_TRUE(record) << "the world item is saved under the stack's uid";
    EXPECT_EQ(record->quantity, 7);
    EXPECT_FLOAT_EQ(record->durability, 3.5f);
    EXPECT_EQ(record->pos.ToVector3(), platform::Vector3(2, 0, 1));
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->name, "Item rope");
    EXPECT_EQ(w.hud.cancels, 1);

    // Taken back, it comes with the uid and wear it was dropped with.
    inventory.AutoTakeItem(std::make_shared<FakeWorldItem>(rope.get(), 7, "rope-uid"));
    // The stack comes back to the first free cell, 0, and not to cell 4 where it lay.
    EXPECT_EQ(*w.Main().GetItem(0), InventoryItemData("rope", 7, 3.5f, "rope-uid"));
}

TEST(PlayerInventoryDrop, WhatCannotLieInTheWorldIsBuiltInFrontOrStays) {
    InventoryWorld w;
    auto carrot = w.defs.Add<PlantData>("carrot_plant");
    carrot->id = "carrot_plant";
    // Neither the seed nor the note has a world template, so they cannot be dropped. The seed has
    // a plant to build instead and the note has nothing.
    auto seed = w.defs.Item("carrot_seed");
    seed->plant_data = carrot;
    auto note = w.defs.Item("note");
    auto& inventory = w.Spawn({0, 0, 0});
    w.body->facing = {1, 0, 0};
    w.Main().AddItemAt("carrot_seed", 0, 3, 0, "c");
    w.Main().AddItemAt("note", 1, 1, 0, "n");

    inventory.DropItem(0);
    inventory.DropItem(1);
    // Building takes a single unit, so 3 seeds become 2, where a drop would have emptied the cell.
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 2) << "one seed planted";
    ASSERT_EQ(w.Created("Plant carrot_plant"), 1);
    // The body stands at the origin facing along x, and the plant appears 0.4 in front of it.
    EXPECT_EQ(w.created.back()->transform().position(), platform::Vector3(0.4f, 0, 0));
    EXPECT_EQ(w.Main().GetItem(1)->quantity, 1) << "neither dropped nor built";

    // Nothing leaves the slot when the world cannot make the plant.
    CraftedKinds::create_plant = nullptr;
    // The seed may be taken only once a plant exists. Taking it first would lose a unit here, as
    // no plant can be made.
    inventory.BuildItem(0);
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 2);
}

// ---- moving between slots

// A swap or combine between the main inventory and the bag; no row loses or creates a unit.
struct MoveCase {
    const char* name;
    bool combine;
    const char* from;        // "main" or "bag"
    int from_slot;
    const char* to;
    int to_slot;
    const char* to_item;     // what the target slot holds: "apple", "pear" or "" (nothing)
    int to_quantity;
    bool move_bag;           // the moved record is a bag, else 10 apples
    // Says that the record from the first cell ends up in the second. A refused row and a swap of
    // a cell with itself both have false here.
    bool expect_moved;
    friend void PrintTo(const MoveCase& c, std::ostream* os) { *os << c.name; }
};

class PlayerInventoryMove : public testing::TestWithParam<MoveCase> {};

// Sets up one record to move and, if the row asks, one in its way, then swaps or combines.
// Quantities are added up over the main inventory and the bag, so a unit may change places but not
// number.
TEST_P(PlayerInventoryMove, MovesOrRefusesWithNoUnitLostOrCreated) {
    const MoveCase& c = GetParam();
    InventoryWorld w;
    auto apple = w.Item("apple", 20);
    auto pear = w.Item("pear", 20);
    auto pouch = w.Bag("pouch", 4);
    auto sack = w.Bag("sack", 6);
    auto& inventory = w.Spawn();
    InventoryData& bag = w.EquipBag(*pouch);
    auto pick = [&](const char* which) -> InventoryData& { return std::string(which) == "bag" ? bag : w.Main(); };
    InventoryData& from = pick(c.from);
    InventoryData& to = pick(c.to);
    // The sack is the record for the rule against bags in bags. It is larger than the worn pouch
    // but is never worn itself, so the pouch stays the bag in use.
    if (c.move_bag) {
        from.AddItemAt("sack", c.from_slot, 1, 0, "sack-uid");
    } else {
        from.AddItemAt("apple", c.from_slot, 10, 0, "moved");
    }
    if (*c.to_item) to.AddItemAt(c.to_item, c.to_slot, c.to_quantity, 0, "there");
    auto total = [&](const std::string& id) { return w.Main().CountItem(id) + bag.CountItem(id); };
    // Taken after both records are placed and before the move, since the totals differ from row to
    // row.
    const int apples = total("apple"), pears = total("pear"), sacks = total("sack");
    const auto before = from.GetItem(c.from_slot);

    if (c.combine) {
        inventory.CombineItems(&from, c.from_slot, &to, c.to_slot);
    } else {
        inventory.SwapItems(&from, c.from_slot, &to, c.to_slot);
    }
    EXPECT_EQ(total("apple"), apples);
    EXPECT_EQ(total("pear"), pears);
    EXPECT_EQ(total("sack"), sacks);
    const auto moved_to = to.GetItem(c.to_slot);
    // A move is recognised by the uid, which also covers a combine, as the joined stack takes the
    // uid of the one that moved. A cell swapped with itself holds its own uid afterwards, so that
    // case is ruled out by hand. For a target such as -1 nothing is found and the result is false.
    const bool moved = moved_to && moved_to->uid == before->uid && !(&from == &to && c.from_slot == c.to_slot);
    EXPECT_EQ(moved, c.expect_moved);
    if (!c.expect_moved) {
        EXPECT_EQ(from.GetItem(c.from_slot), before) << "a refused move leaves the record";
    }
}

// The pouch has 4 cells, 0 to 3, so a swap to cell 4 is the first one past its end. For combining,
// 10 and 10 make exactly the limit of 20 and pass, while 10 and 11 make 21 and are refused.
// ABagIsNotSwappedOutForABagSlot puts pears in the way, so the sack must be refused in an exchange
// as well as in a plain move.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerInventoryMove,
    testing::Values(
        MoveCase{"SwapIntoAnEmptyBagSlot", false, "main", 0, "bag", 2, "", 0, false, true},
        MoveCase{"SwapWithAStackInTheBag", false, "main", 0, "bag", 1, "pear", 3, false, true},
        MoveCase{"SwapFromTheBagIntoTheMainInventory", false, "bag", 3, "main", 5, "pear", 3, false, true},
        MoveCase{"SwapWithinTheMainInventory", false, "main", 0, "main", 14, "", 0, false, true},
        MoveCase{"SwapOntoItselfChangesNothing", false, "main", 2, "main", 2, "", 0, false, false},
        MoveCase{"SwapPastTheBagsSizeIsRefused", false, "main", 0, "bag", 4, "", 0, false, false},
        MoveCase{"SwapToANegativeSlotIsRefused", false, "main", 0, "main", -1, "", 0, false, false},
        MoveCase{"ABagNeverGoesIntoTheBag", false, "main", 0, "bag", 0, "", 0, true, false},
        MoveCase{"ABagIsNotSwappedOutForABagSlot", false, "main", 1, "bag", 1, "pear", 3, true, false},
        MoveCase{"CombineTwoStacksOfTen", true, "main", 0, "bag", 0, "apple", 10, false, true},
        MoveCase{"CombineOverTheStackLimitIsRefused", true, "bag", 0, "main", 3, "apple", 11, false, false},
        MoveCase{"CombineDifferentItemsIsRefused", true, "main", 0, "bag", 0, "pear", 3, false, false},
        MoveCase{"CombineOntoAnEmptySlotIsRefused", true, "main", 0, "bag", 0, "", 0, false, false}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(PlayerInventoryCombine, TwoStacksOfFifteenStayAndTenAndTenMakeTwenty) {
    InventoryWorld w;
    auto apple = w.Item("apple", 20);
    auto& inventory = w.Spawn();
    w.Main().AddItemAt("apple", 0, 15, 0, "a");
    w.Main().AddItemAt("apple", 1, 15, 0, "b");
    // 15 and 15 are 30, over the limit of 20. The stacks must stay as they are, with no 5 moved
    // across to fill one up.
    inventory.CombineItems(&w.Main(), 0, &w.Main(), 1);
    EXPECT_EQ(w.Main().GetItem(0)->quantity, 15);
    EXPECT_EQ(w.Main().GetItem(1)->quantity, 15);
    w.Main().RemoveItemAt(0, 5);
    w.Main().RemoveItemAt(1, 5);
    // Cell 0 now has durability 4 and cell 1 still 0. With ten units on each side the mean is 2,
    // whether or not it is weighted by quantity.
    w.Main().AddItemDurability(0, 4);
    inventory.CombineItems(&w.Main(), 0, &w.Main(), 1);
    EXPECT_FALSE(w.Main().GetItem(0));
    EXPECT_EQ(*w.Main().GetItem(1), InventoryItemData("apple", 20, 2, "a")) << "mean wear, the moved stack's uid";
}

}  // namespace
}  // namespace Tillora

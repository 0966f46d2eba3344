/*
 * Checks the life of items lying in the world: creation, their save record, spoiling, landing on
 * the ground and being taken, eaten or collected. Most tests start an ItemWorld, create items
 * through Item::Create or the crafting calls and compare the live objects with the records in the
 * player data. A dropped item is tied to its record by uid, and a load re-creates the object from
 * that record, so pointers from before a reload must be looked up again. Items placed in a scene
 * have no such record and are remembered as removed instead. TakingInventory stands in for the
 * player's inventory and counts which way an item reached it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/ItemWorld.h"
#include "tillora/core/seams/GameEvents.h"
#include "tillora/core/seams/PlayerInventoryServices.h"
#include "tillora/core/seams/WorldItem.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A player's inventory part that takes every world item it is handed, at once or by hand.
class TakingInventory : public PlayerInventoryServices {
public:
    // The registry is given this very object, so it must be removed again on destruction, and a
    // copy would not be registered; that is why copying is deleted.
    explicit TakingInventory(int player_id) { PlayerInventories().Add(player_id, *this); }
    ~TakingInventory() override { PlayerInventories().Remove(*this); }
    TakingInventory(const TakingInventory&) = delete;
    TakingInventory& operator=(const TakingInventory&) = delete;

    int auto_takes = 0;
    int hand_takes = 0;

    // Accepts everything, so that only the item's own rules decide whether it is taken.
    bool CanTakeItem(const ItemData&, int) const override { return true; }
    InventoryData* ValidInventory(const ItemData&, int) override { return nullptr; }
    int CountItem(const ItemData&) const override { return 0; }
    void GainItem(const ItemData&, int, const Vector3&) override {}
    void GainItem(InventoryData&, const ItemData&, int) override {}
    void TakeItem(const ItemData&, int) override {}
    // Use on the item's selectable ends here; Take on the item then fires onTake and clears it
    // from the world.
    void TakeItem(std::shared_ptr<WorldItem> item) override {
        ++hand_takes;
        item->Take();
    }
    void AutoTakeItem(std::shared_ptr<WorldItem> item) override {
        ++auto_takes;
        item->Take();
    }
    void EquipItem(InventoryData&, int) override {}
    void UnequipItem(EquipSlot) override {}
    void RemoveEquipItem(EquipSlot) override {}
    void EatItem(InventoryData&, int) override {}
    void DropItem(InventoryData&, int) override {}
    void CombineItems(InventoryData&, int, InventoryData&, int) override {}
};

TEST(ItemSave, ADroppedItemIsSavedReloadedWithItsCountdownAndSpoilsIntoItsContainerOnTime) {
    fixtures::ItemWorld w;
    w.Start();
    Item* dropped = Item::Create(*w.berry, {2, 0, 3}, 4);
    ASSERT_NE(dropped, nullptr);
    // Copied now, because the item behind the pointer does not outlive the reload.
    const std::string uid = dropped->GetUID();
    ASSERT_FALSE(uid.empty());
    ASSERT_NE(dropped->SaveData(), nullptr);
    EXPECT_FLOAT_EQ(dropped->SaveData()->durability, 3);
    w.g.Run(1);   // one game hour of the three

    w.Reload();
    ASSERT_EQ(Item::GetAll().size(), 1u);
    Item* again = Item::GetByUID(uid);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->was_spawned);
    EXPECT_EQ(again->quantity, 4);
    EXPECT_EQ(again->data.get(), w.berry.get());
    EXPECT_LT(Vector3::Distance(again->transform().position(), {2, 0, 3}), 0.01f);
    EXPECT_EQ(again->transform().parent()->gameObject().name, "SaveFileSpawns");
    EXPECT_NEAR(again->SaveData()->durability, 2, 0.1f) << "the countdown went on from where it was saved";

    // About 2.8 of the 3 hours are used up; the next half hour takes the item past its end.
    w.g.Run(1.8f);
    EXPECT_NE(Item::GetByUID(uid), nullptr) << "not yet spoilt";
    w.g.Run(0.5f);
    EXPECT_EQ(Item::GetByUID(uid), nullptr);
    EXPECT_EQ(w.g.Data().GetDroppedItem(uid), nullptr);
    ASSERT_EQ(Item::GetAll().size(), 1u) << "one container left behind, however often the clock asked";
    EXPECT_EQ(Item::GetAll().front()->data->id, "rotten");
    // The container takes over the whole quantity, not a single unit.
    EXPECT_EQ(Item::GetAll().front()->quantity, 4);
    GameEvents::DroppedItemSpoiled().Invoke(uid);   // a late repeat changes nothing
    EXPECT_EQ(Item::GetAll().size(), 1u);
}

TEST(ItemSave, OnlyRecordsOfTheSceneThatStandForSomethingComeBack) {
    fixtures::ItemWorld w;
    w.Start();
    PlayerData& data = w.g.Data();
    // The one complete record. Each of the others differs from it in one respect: the scene, a
    // quantity of 0 or below, or an id without a definition.
    data.AddDroppedItem("berry", "Meadow", Vector3Data(1, 0, 1), 2, 3, "here");
    data.AddDroppedItem("berry", "Village", Vector3Data(1, 0, 1), 2, 3, "elsewhere");
    data.AddDroppedItem("berry", "Meadow", Vector3Data(1, 0, 1), 0, 3, "nothing");
    data.AddDroppedItem("berry", "Meadow", Vector3Data(1, 0, 1), -5, 3, "less");
    data.AddDroppedItem("acorn", "Meadow", Vector3Data(1, 0, 1), 2, 3, "unknown");

    w.Reload();
    ASSERT_EQ(Item::GetAll().size(), 1u);
    EXPECT_EQ(Item::GetAll().front()->GetUID(), "here");
    PlayerData& loaded = w.g.Data();
    EXPECT_NE(loaded.GetDroppedItem("elsewhere"), nullptr) << "kept for its own scene";
    EXPECT_EQ(loaded.GetDroppedItem("nothing"), nullptr);
    EXPECT_EQ(loaded.GetDroppedItem("less"), nullptr);
    // A quantity of 0 makes neither an object nor a record, so the count below is not changed by
    // it.
    EXPECT_EQ(Item::Create(*w.berry, {0, 0, 0}, 0), nullptr);
    // Of the five records the two without quantity were dropped; the one with the unknown id is
    // kept, though no object stands for it.
    EXPECT_EQ(loaded.dropped_items.Count(), 3u);
}

// The item's own solid box reaches 0.15 below its centre: were it ground, an item high up would
// count as grounded and stay in the air.
TEST(ItemKind, CraftedObjectsOfAnItemDefinitionAreItsItemsOnTheGround) {
    fixtures::ItemWorld w;
    w.Start();
    // Given an item definition, the general crafting call makes an item with quantity 1 and a save
    // record.
    platform::SceneObject* made = Craftable::Create(w.berry.get(), {4, 0, 4});
    ASSERT_NE(made, nullptr);
    Item* item = made->GetComponent<Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->quantity, 1);
    EXPECT_FLOAT_EQ(item->SaveData()->durability, 3) << "the definition's own durability";
    // Quantity, durability and uid are passed in here, so the record holds 1.5 in place of the
    // definition's 3.
    ASSERT_NE(CraftedKinds::CreateItem(*w.berry, {5, 0, 4}, 2, 1.5f, "given"), nullptr);
    EXPECT_FLOAT_EQ(w.g.Data().GetDroppedItem("given")->durability, 1.5f);
    // The two items lie exactly 1 apart, so 1.01 reaches both and 1.0 only the one at the centre.
    // Objects are counted, not quantities: together they hold three berries.
    EXPECT_EQ(Craftable::CountSceneObjects(w.berry.get(), {4, 0, 4}, 1.01f), 2);
    EXPECT_EQ(Craftable::CountSceneObjects(w.berry.get(), {4, 0, 4}, 1.0f), 1) << "strictly within the range";
    EXPECT_EQ(Craftable::GetAllObjectsOf(w.berry.get()).size(), 2u);
    EXPECT_EQ(Craftable::CountSceneObjects(w.rotten.get()), 0);
}

TEST(ItemGround, TheFirstFrameSetsTheItemOnTheGroundAndNeverOnItsOwnBox) {
    struct Case {
        float height;
        float expected;
    };
    // From 3 and 0.4 the item falls to 0, and from -2 it is lifted to 0. At 0.05 it already counts
    // as grounded, within 0.1 of the floor, and keeps its height.
    for (const Case& c : std::vector<Case>{{3, 0}, {0.05f, 0.05f}, {-2, 0}, {0.4f, 0}}) {
        // A fresh world for each case, so no item of an earlier one can lie underneath.
        fixtures::ItemWorld w;
        w.Start();
        Item* item = Item::Create(*w.berry, {1, c.height, 1}, 1);
        ASSERT_NE(item, nullptr);
        float dist = 0;
        // Asked before any frame has run, so it judges the height the item was created at.
        EXPECT_EQ(item->DetectGrounded(dist), c.height >= -0.1f && c.height <= 0.1f) << c.height;
        w.g.Run(0.04f);
        EXPECT_NEAR(item->transform().position().y, c.expected, 0.01f) << "from " << c.height;
    }
}

TEST(ItemTake, TakingAScenePlacedItemKeepsItAwayAndADroppedOneLosesItsRecord) {
    fixtures::ItemWorld w;
    platform::SceneDefinition camp{"Camp", {}};
    camp.roots.emplace_back().name = "Game";
    camp.roots.back().With<TheGame>();
    camp.roots.push_back(fixtures::ItemWorld::ItemNode("Shell", "shell-1"));
    // The scene must be registered before Start can load it, and the new game must exist by then
    // as well.
    w.g.world.RegisterScene(std::move(camp));
    PlayerData::NewGame("player");
    w.g.Start("Camp");
    fixtures::FakePlayerCharacter player(0);
    TakingInventory inventory(0);
    ASSERT_EQ(Item::GetAll().size(), 1u);
    Item& shell = *Item::GetAll().front();
    int taken = 0;
    shell.onTake.AddListener([&taken] { ++taken; });
    // The call runs from the selectable through the player's registered inventory back to the
    // item's Take, all before it returns.
    shell.GetSelectable()->Use(player, shell.transform().position());
    EXPECT_EQ(inventory.hand_takes, 1);
    EXPECT_EQ(taken, 1);
    // The removal is noted at once, while the object itself may last until the next frame.
    EXPECT_TRUE(w.g.Data().IsObjectRemoved("shell-1"));
    w.g.Run(0.04f);
    EXPECT_TRUE(Item::GetAll().empty());

    Item* berry = Item::Create(*w.berry, {0, 0, 0}, 5);
    const std::string uid = berry->GetUID();
    // Four bites bring 5 down to 1 and the record follows; the fifth removes the record and the
    // item together.
    for (int bite = 1; bite < 5; ++bite) berry->EatItem();
    EXPECT_EQ(w.g.Data().GetDroppedItem(uid)->quantity, 1);
    berry->EatItem();
    EXPECT_EQ(w.g.Data().GetDroppedItem(uid), nullptr);
    EXPECT_EQ(Item::GetByUID(uid), nullptr);

    // Loads the scene again with the same player data. Its definition still contains the shell, so
    // only the noted removal keeps it out.
    w.g.world.LoadSceneNow("Camp");
    w.g.Run(0.04f);
    EXPECT_TRUE(Item::GetAll().empty()) << "the taken shell stays away";
}

TEST(ItemTake, APlayerInsideTheCollectRangeTakesTheItemUnasked) {
    struct Case {
        float range;
        float distance;
        bool taken;
    };
    // A range of 0.1 collects nothing even from 0.05 away, while 0.2 does from 0.15. With a range
    // of 2 the distance decides: 1.5 is inside and 2.5 is not.
    for (const Case& c : std::vector<Case>{{0.1f, 0.05f, false}, {0.2f, 0.15f, true}, {2, 2.5f, false}, {2, 1.5f, true}}) {
        fixtures::ItemWorld w;
        w.Start();
        fixtures::FakePlayerCharacter player(0, {1 + c.distance, 0, 1});
        TakingInventory inventory(0);
        Item* item = Item::Create(*w.berry, {1, 0, 1}, 1);
        // Set before the first frame, so no collecting happens with the default range.
        item->auto_collect_range = c.range;
        w.g.Run(0.06f);
        EXPECT_EQ(inventory.auto_takes, c.taken ? 1 : 0) << c.range << " at " << c.distance;
        EXPECT_EQ(Item::GetAll().empty(), c.taken);
    }
}

}  // namespace
}  // namespace Tillora

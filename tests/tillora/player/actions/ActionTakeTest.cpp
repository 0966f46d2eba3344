/*
 * Builds a small world with two players and a chest, lets the first player take the chest and
 * checks the item gained, the saved records and the kill counts. The parameterised test covers
 * chests that can be taken, with and without a construction record; the plain test covers the
 * refusals. Each test makes its own TakeWorld, so no save data or inventory carries over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/player/actions/ActionTake.h"
#include "tillora/world/objects/Construction.h"
#include "tillora/world/selectable/Selectable.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A player (id 0) and a second one (id 1) beside a chest construction whose take item is "chest
// kit" (default durability 20).
struct TakeWorld {
    // Declared first because the initialisers below use it, and members are built in this order.
    fixtures::InventoryWorld w;
    std::shared_ptr<ItemData> kit = w.Item("chest kit");
    std::shared_ptr<ItemData> stone = w.Item("stone");
    std::shared_ptr<ConstructionData> chest = w.defs.Add<ConstructionData>("chest");
    // Points at a component that the world owns; it is not freed here.
    fixtures::FakeBody* other = nullptr;

    TakeWorld() {
        kit->durability_type = DurabilityType::UsageCount;
        kit->durability = 20;
        chest->take_item_data = kit;
        w.Spawn();
        platform::SceneObject& body = w.world.CreateObject("Second player");
        // The id is assigned only after AddComponent has returned, too late for the registration
        // made while the body was created.
        body.AddComponent<fixtures::FakeBody>().player_id = 1;
        other = body.GetComponent<fixtures::FakeBody>();
        // The body registered at creation under id 0; move it to its own id.
        PlayerCharacters().Remove(*other);
        PlayerCharacters().Add(1, *other);
    }

    // A chest at (1, 0, 3); a built one carries a record with that wear.
    Selectable& Chest(bool built, float saved_durability) {
        platform::SceneObject& o = w.world.CreateObject("Chest");
        o.transform().SetPosition({1, 0, 3});
        UniqueID& id = o.AddComponent<UniqueID>();
        Selectable& select = o.AddComponent<Selectable>();
        Construction& c = o.AddComponent<Construction>();
        c.data = chest;
        c.was_spawned = built;
        if (built) {
            // The record's own uid is given to the object, which ties the chest in the scene to
            // its saved construction.
            id.SetUID(w.Data().AddConstruction("chest", "Meadow", Vector3Data(1, 0, 3), QuaternionData(), saved_durability)->uid);
        } else {
            // A placed chest has a fixed uid and no construction record, so its saved durability
            // is not used.
            id.SetUID("placed-chest");
        }
        return select;
    }
    int Kills(int player_id) { return w.Data().GetPlayerCharacter(player_id)->GetKillCount("chest"); }
};

// One row of the table: whether the chest was built, the durability on its record and the
// durability the kit should have.
struct TakeCase {
    const char* name;
    bool built;
    float saved;
    float given;
    // GoogleTest finds this by its name and prints the case's label instead of the struct's raw
    // bytes.
    friend void PrintTo(const TakeCase& c, std::ostream* os) { *os << c.name; }
};

class ActionTakeConstruction : public testing::TestWithParam<TakeCase> {};

TEST_P(ActionTakeConstruction, GivesTheKitWithItsWearAndUidRemovesTheRecordAndCountsOneKillPerPlayer) {
    const TakeCase& c = GetParam();
    TakeWorld t;
    Selectable& chest = t.Chest(c.built, c.saved);
    // Copied before the chest is taken, since the checks need it after the chest is gone.
    const std::string uid = chest.GetUID();
    ActionTake take;
    ASSERT_TRUE(take.CanDoAction(*t.w.body, chest));
    take.DoAction(*t.w.body, chest);
    take.DoAction(*t.w.body, chest);   // the chest is already on its way out: nothing more

    auto entry = t.w.Main().GetItem(0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->item_id, "chest kit");
    EXPECT_EQ(entry->quantity, 1);
    EXPECT_FLOAT_EQ(entry->durability, c.given);
    EXPECT_EQ(entry->uid, uid);
    // A second kit here would mean that the repeated call had paid out again.
    EXPECT_EQ(t.w.Main().GetItem(1), nullptr);
    EXPECT_TRUE(chest.IsDestroyed());
    EXPECT_EQ(t.w.Data().GetConstructed(uid), nullptr);
    // A built chest vanishes with its record, while a placed one would return with the scene, so
    // its uid is marked as removed.
    EXPECT_EQ(t.w.Data().IsObjectRemoved(uid), !c.built) << "a placed chest stays away";
    EXPECT_EQ(t.Kills(0), 1);
    // The second player took nothing, yet the count goes up for both.
    EXPECT_EQ(t.Kills(1), 1);
}

// A wear of 7.5 passes to the kit unchanged. With 0.01 on the record, or no record at all, the kit
// gets its default of 20.
INSTANTIATE_TEST_SUITE_P(Actions, ActionTakeConstruction,
                         testing::Values(TakeCase{"BuiltAndWorn", true, 7.5f, 7.5f},
                                         TakeCase{"BuiltWithNoWearLeftOnRecord", true, 0.01f, 20},
                                         TakeCase{"PlacedInTheScene", false, 0, 20}));

TEST(ActionTake, AFullInventoryOrAMissingKitTakesNothing) {
    TakeWorld t;
    Selectable& chest = t.Chest(true, 5);
    const std::string uid = chest.GetUID();
    // Stone in every slot leaves no room for the kit, so the chest and its record must stay.
    fixtures::InventoryWorld::Fill(t.w.Main(), *t.stone);
    ActionTake take;
    take.DoAction(*t.w.body, chest);
    EXPECT_FALSE(chest.IsDestroyed());
    EXPECT_NE(t.w.Data().GetConstructed(uid), nullptr);

    // Making room first means that the next refusal can only come from the missing kit.
    t.w.Main().RemoveItemAt(0, t.stone->inventory_max);
    t.chest->take_item_data = nullptr;
    take.DoAction(*t.w.body, chest);
    EXPECT_FALSE(chest.IsDestroyed());
    EXPECT_EQ(t.Kills(0), 0);

    platform::SceneObject& rock = t.w.world.CreateObject("Rock");
    Selectable& plain = rock.AddComponent<Selectable>();
    take.DoAction(*t.w.body, plain);
    EXPECT_FALSE(plain.IsDestroyed()) << "neither a construction nor a character";
}

}  // namespace
}  // namespace Tillora

/*
 * Fuels a fire pit, cooks fish and smelts ore straight from inventory slots, and checks that each
 * action takes only the items it has used. Camp builds the stations and fills three slots, and its
 * Slot method describes a slot in the form the actions accept. Such a description is not renewed
 * when the inventory changes, so the tests ask for a fresh one before each use, except where an
 * outdated one is the point. Cooking also draws on player 0's energy and on a wait that the test
 * ends or cancels by hand.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/ids/UniqueID.h"
#include "tillora/core/save/InventoryItemData.h"
#include "tillora/player/actions/ActionAddFuel.h"
#include "tillora/player/actions/ActionCook.h"
#include "tillora/player/actions/ActionFurnace.h"
#include "tillora/world/selectable/Selectable.h"
#include "tillora/world/stations/Firepit.h"
#include "tillora/world/stations/Furnace.h"

namespace Tillora {
namespace {

// An energy store for player 0 that a test can set directly. It is registered from construction to
// destruction, and can't be copied because a copy would unregister without ever having registered.
class Energy : public PlayerAttributeServices {
public:
    explicit Energy(float value) : value(value) { PlayerAttributes().Add(0, *this); }
    ~Energy() override { PlayerAttributes().Remove(*this); }
    Energy(const Energy&) = delete;
    Energy& operator=(const Energy&) = delete;

    float value;
    float AttributeValue(AttributeType type) const override { return type == AttributeType::Energy ? value : 0; }
    void AddAttribute(AttributeType type, float delta) override {
        if (type == AttributeType::Energy) value += delta;
    }
    float BonusEffectTotal(BonusType) const override { return 0; }
};

// A player beside an unlit fire pit (of the group "fire") and an empty furnace of 5 products,
// with 2 logs in slot 0, 5 ores in slot 1 and 2 raw fish in slot 2.
struct Camp {
    fixtures::InventoryWorld w;
    std::shared_ptr<ItemData> log = w.Item("log");
    std::shared_ptr<ItemData> ore = w.Item("ore");
    std::shared_ptr<ItemData> ingot = w.Item("ingot");
    std::shared_ptr<ItemData> fish = w.Item("fish");
    std::shared_ptr<ItemData> grilled = w.Item("grilled_fish");
    std::shared_ptr<GroupData> fire = std::make_shared<GroupData>();
    Selectable* pit_select = nullptr;
    Firepit* pit = nullptr;
    Selectable* furnace_select = nullptr;
    Furnace* furnace = nullptr;

    // The ids matter beyond identity: the pit saves its fuel under its own id, as "pit-1_fire",
    // which the fuel test reads back.
    Camp() {
        fire->group_id = "fire";
        w.Spawn({0, 0, 0});
        platform::SceneObject& a = w.world.CreateObject("Pit");
        a.AddComponent<UniqueID>().unique_id = "pit-1";
        pit_select = &a.AddComponent<Selectable>();
        pit = &a.AddComponent<Firepit>();
        // The fuel and cook tests use this same group as their `merge_target`, which is how those
        // actions are matched to the pit.
        pit->fire_group = fire;
        platform::SceneObject& b = w.world.CreateObject("Furnace");
        b.AddComponent<UniqueID>().unique_id = "furnace-1";
        furnace_select = &b.AddComponent<Selectable>();
        furnace = &b.AddComponent<Furnace>();
        furnace->quantity_max = 5;
        w.world.Step(0.02f);
        w.Main().AddItemAt("log", 0, 2, 0, "logs");
        w.Main().AddItemAt("ore", 1, 5, 0, "ores");
        w.Main().AddItemAt("fish", 2, 2, 0, "fish");
    }
    // Quantity and item are taken at the moment of the call and don't follow later changes. An
    // empty slot gives quantity 0 and a null item instead of failing.
    ActionSlot Slot(int index) const {
        auto record = w.Main().GetItem(index);
        return ActionSlot{&w.Main(), index, record ? record->quantity : 0, record ? record->GetItem() : nullptr, false};
    }
};

TEST(ActionAddFuel, EachLogAddsThePitsOwnFuelUncappedUntilTheSlotIsEmpty) {
    Camp c;
    ActionAddFuel add;
    add.merge_target = c.fire;
    ASSERT_EQ(c.pit->fuel, 0);
    add.DoAction(*c.w.body, c.Slot(0), *c.pit_select);
    EXPECT_EQ(c.pit->fuel, 2);
    EXPECT_TRUE(c.pit->IsOn());
    EXPECT_EQ(c.w.Data().GetCustomFloat("pit-1_fire"), 2);
    // The amount is read from the pit at each use and not capped: the first log gave 2, this one
    // gives 500, so the fuel becomes 502.
    c.pit->wood_add_fuel = 500;
    // Kept while slot 0 still holds its last log and then used twice. The first use empties the
    // slot; the second passes a description that still claims a log, so the action has to check
    // the inventory itself.
    const ActionSlot last = c.Slot(0);
    add.DoAction(*c.w.body, last, *c.pit_select);
    EXPECT_EQ(c.pit->fuel, 502);
    EXPECT_FALSE(c.w.Main().HasItemIn(0));
    add.DoAction(*c.w.body, last, *c.pit_select);
    EXPECT_EQ(c.pit->fuel, 502) << "a slot that no longer holds the log adds nothing";
    add.DoAction(*c.w.body, c.Slot(1), *c.furnace_select);
    EXPECT_EQ(c.w.Main().CountItem("ore"), 5) << "no fire pit";
}

TEST(ActionCook, AsksForEnergyAndCooksOneItemOnlyWhenTheWaitEnds) {
    Camp c;
    Energy energy(0.5f);
    ActionCook cook;
    cook.merge_target = c.fire;
    cook.cooked_item = c.grilled;
    EXPECT_FALSE(cook.CanDoAction(*c.w.body, c.Slot(2), c.pit_select)) << "too tired";
    energy.value = 2;
    ASSERT_TRUE(cook.CanDoAction(*c.w.body, c.Slot(2), c.pit_select));

    cook.DoAction(*c.w.body, c.Slot(2), *c.pit_select);
    EXPECT_EQ(c.w.Main().CountItem("fish"), 2) << "nothing before the wait ends";
    // The player's body keeps the callback and its duration in `pending`, so no time has to pass
    // in this test.
    EXPECT_EQ(c.w.body->pending_duration, 0.5f);
    // Clearing the callback is the cancel. Fish and energy are paid at the end of the wait, so
    // both must still be 2.
    c.w.body->pending = nullptr;   // cancelled by the player
    EXPECT_EQ(c.w.Main().CountItem("fish"), 2);
    EXPECT_EQ(energy.value, 2);

    // The same action again, now allowed to finish: one fish turns into one grilled fish and the
    // energy goes from 2 to 1.
    cook.DoAction(*c.w.body, c.Slot(2), *c.pit_select);
    c.w.body->FinishAction();
    EXPECT_EQ(c.w.Main().CountItem("fish"), 1);
    EXPECT_EQ(c.w.Main().CountItem("grilled_fish"), 1);
    EXPECT_EQ(energy.value, 1);

    cook.cooked_item = nullptr;
    cook.DoAction(*c.w.body, c.Slot(2), *c.pit_select);
    c.w.body->FinishAction();
    EXPECT_EQ(c.w.Main().CountItem("fish"), 0) << "spent even without a cooked item";
    EXPECT_EQ(c.w.Main().CountItem("grilled_fish"), 1);
}

TEST(ActionFurnace, LoadsWholeBatchesAndTakesOnlyTheirOreFromTheSlot) {
    Camp c;
    ActionFurnace smelt;
    smelt.melt_item = c.ingot;
    // Two ores make one product, so 5 ores give 2 whole batches: 4 ores leave the slot, 1 stays,
    // and the furnace holds 2 products.
    smelt.melt_item_quantity = 2;
    smelt.duration = 3;
    ASSERT_TRUE(smelt.CanDoAction(*c.w.body, c.Slot(1), c.furnace_select));
    smelt.DoAction(*c.w.body, c.Slot(1), *c.furnace_select);
    EXPECT_EQ(c.furnace->current_quantity, 2);
    EXPECT_EQ(c.furnace->current_item, c.ingot.get());
    EXPECT_EQ(c.furnace->duration, 3);
    EXPECT_EQ(c.w.Main().CountItem("ore"), 1);
    smelt.DoAction(*c.w.body, c.Slot(1), *c.furnace_select);
    EXPECT_EQ(c.w.Main().CountItem("ore"), 1) << "one ore makes no batch";
    EXPECT_EQ(c.furnace->current_quantity, 2);

    // With 2 products inside, a maximum of 2 leaves no space. It goes back to 5 afterwards, so
    // that a full furnace can't be what causes the next refusals.
    c.furnace->quantity_max = 2;
    EXPECT_FALSE(smelt.CanDoAction(*c.w.body, c.Slot(1), c.furnace_select)) << "no room";
    c.furnace->quantity_max = 5;
    EXPECT_FALSE(smelt.CanDoAction(*c.w.body, c.Slot(3), c.furnace_select)) << "an empty slot";
    EXPECT_FALSE(smelt.CanDoAction(*c.w.body, c.Slot(1), c.pit_select)) << "no furnace";
    // With 0 ores to a batch there is no number of batches to work out, so the action must not be
    // offered.
    smelt.melt_item_quantity = 0;
    EXPECT_FALSE(smelt.CanDoAction(*c.w.body, c.Slot(1), c.furnace_select));
}

}  // namespace
}  // namespace Tillora

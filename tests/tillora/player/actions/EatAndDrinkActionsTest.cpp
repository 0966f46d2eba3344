/*
 * Checks that eating changes the player within the call, while drinking from a pond does so only
 * after a timed wait. Pantry holds the shared setup: it fills in the item definitions, loads them,
 * spawns the player, steps the world and sets four attributes to 50, so expected values read as 50
 * plus the gain. The eating test passes slots built from the live inventory; the drinking tests
 * pass a selectable and must run the world before the gain shows.
 */
#include <gtest/gtest.h>

#include <memory>

#include "tests/tillora/player/fixtures/AttributeWorld.h"
#include "tests/tillora/player/fixtures/InventoryWorld.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/player/actions/ActionDrinkPond.h"
#include "tillora/player/actions/ActionEat.h"
#include "tillora/player/inventory/PlayerCharacterInventory.h"

namespace Tillora {
namespace {

using fixtures::Attribute;
using fixtures::AttributeWorld;
using fixtures::Bonus;

// A player with attributes and an inventory; Thirst is not among the attributes it has.
struct Pantry {
    AttributeWorld w;
    fixtures::ItemRegistry defs;
    // Declared after defs, because these initializers call into it and members are built in
    // declaration order.
    std::shared_ptr<ItemData> berry = defs.Item("berry");
    std::shared_ptr<ItemData> stone = defs.Item("stone");
    std::shared_ptr<ItemData> jar = defs.Item("jar");
    // Null until Spawn runs the callback that adds the component.
    PlayerCharacterInventory* inventory = nullptr;

    Pantry() {
        berry->type = ItemType::Consumable;
        berry->eat_hunger = 5;
        berry->eat_energy = 3;
        berry->eat_thirst = 4;
        berry->container_data = jar;
        berry->eat_bonus.push_back(Bonus(BonusType::SpeedBoost, 0.25f));
        berry->eat_bonus_duration = 2;
        defs.Load();
        w.Spawn({Attribute(AttributeType::Health), Attribute(AttributeType::Energy), Attribute(AttributeType::Hunger),
                 Attribute(AttributeType::Happiness)},
                {}, [this](PlayerCharacter& p) { inventory = &p.gameObject().AddComponent<PlayerCharacterInventory>(); });
        w.world.Step(0.02f);
        for (AttributeType t : {AttributeType::Health, AttributeType::Energy, AttributeType::Hunger, AttributeType::Happiness})
            w.Set(t, 50);
    }
    InventoryData& Main() const { return *inventory->GetInventoryData(); }
    // Reads the quantity at the moment of the call, 0 for an empty slot, so a slot built before a
    // change goes out of date. The final false marks it as not part of the equipment.
    ActionSlot Slot(int index, const ItemData& item) const {
        return ActionSlot{&Main(), index, Main().GetItem(index) ? Main().GetItem(index)->quantity : 0, &item, false};
    }
};

TEST(ActionEat, EatsOneConsumableAndGivesItsValuesBonusAndContainer) {
    Pantry p;
    p.Main().AddItemAt("berry", 0, 3, 0, "b");
    p.Main().AddItemAt("stone", 1, 1, 0, "s");
    ActionEat eat;
    EXPECT_FALSE(eat.CanDoAction(*p.w.player, p.Slot(1, *p.stone))) << "not a consumable";
    ASSERT_TRUE(eat.CanDoAction(*p.w.player, p.Slot(0, *p.berry)));
    // No time is run after this call, so the checks see what eating applies at once: one berry of
    // 3 goes, a jar comes, Hunger rises from 50 to 55 and Energy to 53.
    eat.DoAction(*p.w.player, p.Slot(0, *p.berry));

    EXPECT_EQ(p.Main().CountItem("berry"), 2);
    EXPECT_EQ(p.Main().CountItem("jar"), 1);
    EXPECT_NEAR(p.w.Value(AttributeType::Hunger), 55, 0.01f);
    EXPECT_NEAR(p.w.Value(AttributeType::Energy), 53, 0.01f);
    EXPECT_NEAR(p.w.Value(AttributeType::Health), 50, 0.01f);
    // The berry's 4 of Thirst must be skipped and must not create the missing attribute.
    EXPECT_FALSE(p.w.Record().HasAttribute(AttributeType::Thirst)) << "the player has no Thirst";
    EXPECT_FLOAT_EQ(p.w.attr->GetBonusEffectTotal(BonusType::SpeedBoost), 0.25f);
}

TEST(ActionDrinkPond, RestoresItsFourAttributesHalfASecondAfterTheUse) {
    Pantry p;
    auto drink = std::make_shared<ActionDrinkPond>();
    // Four different gains, so an amount given to the wrong attribute would show.
    drink->drink_hp = 1;
    drink->drink_energy = 2;
    drink->drink_hunger = 3;
    drink->drink_happy = 4;
    Selectable& pond = p.w.Object("Pond", {0, 0, 1}, drink);
    ASSERT_TRUE(drink->CanDoAction(*p.w.player, pond));
    drink->DoAction(*p.w.player, pond);
    EXPECT_TRUE(p.w.player->IsDoingAction());
    // 0.4 s falls short of the half second and the further 0.2 s makes 0.6 s, so the two sets of
    // checks bracket the moment of the gain.
    p.w.Run(0.4f);
    EXPECT_NEAR(p.w.Value(AttributeType::Energy), 50, 0.01f) << "not yet";

    p.w.Run(0.2f);
    EXPECT_FALSE(p.w.player->IsDoingAction());
    EXPECT_NEAR(p.w.Value(AttributeType::Health), 51, 0.01f);
    EXPECT_NEAR(p.w.Value(AttributeType::Energy), 52, 0.01f);
    EXPECT_NEAR(p.w.Value(AttributeType::Hunger), 53, 0.01f);
    EXPECT_NEAR(p.w.Value(AttributeType::Happiness), 54, 0.01f);
}

// Energy goes from 10 to 15, while the 5 for hit points and the 5 for hunger are dropped without
// adding those attributes to the record.
TEST(ActionDrinkPond, ChangesOnlyTheAttributesThePlayerHas) {
    AttributeWorld w;
    w.Spawn({Attribute(AttributeType::Energy)});
    w.Set(AttributeType::Energy, 10);
    auto drink = std::make_shared<ActionDrinkPond>();
    drink->drink_hp = 5;
    drink->drink_energy = 5;
    drink->drink_hunger = 5;
    Selectable& pond = w.Object("Pond", {0, 0, 1}, drink);
    drink->DoAction(*w.player, pond);
    w.Run(0.6f);
    EXPECT_NEAR(w.Value(AttributeType::Energy), 15, 0.01f);
    EXPECT_FALSE(w.Record().HasAttribute(AttributeType::Health));
    EXPECT_FALSE(w.Record().HasAttribute(AttributeType::Hunger));
}

}  // namespace
}  // namespace Tillora

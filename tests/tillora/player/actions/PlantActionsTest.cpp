/*
 * Runs harvesting, cutting and watering in a garden world and checks both sides of each: what
 * became of the plant or soil, and what the player paid or received. An Energy object registers
 * itself for player 0, so the actions find the energy they ask for without a full player. Harvest
 * and watering are first refused for a missing condition, then allowed once it is met. The
 * watering tests run once per case, with a wait that either ends at once or is held back by the
 * test.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/tillora/fixtures/GardenWorld.h"
#include "tillora/core/data/GroupData.h"
#include "tillora/core/save/InventoryData.h"
#include "tillora/core/seams/PlayerAttributeServices.h"
#include "tillora/player/actions/ActionCutPlant.h"
#include "tillora/player/actions/ActionHarvest.h"
#include "tillora/player/actions/ActionWaterPlant.h"

namespace Tillora {
namespace {

using platform::Vector3;

// The player's energy: its value, and what was paid.
class Energy : public PlayerAttributeServices {
public:
    // Registration lasts as long as the object, so it has to be alive whenever an action may ask
    // for player 0's energy.
    explicit Energy(float value) : value(value) { PlayerAttributes().Add(0, *this); }
    ~Energy() override { PlayerAttributes().Remove(*this); }
    // A copy would never have been registered, yet its destructor would still ask for removal.
    Energy(const Energy&) = delete;
    Energy& operator=(const Energy&) = delete;

    float value;
    float AttributeValue(AttributeType type) const override { return type == AttributeType::Energy ? value : 0; }
    // A cost arrives as a negative delta: the harvest below takes the value from 1 to 0. Changes
    // to other attributes are dropped.
    void AddAttribute(AttributeType type, float delta) override {
        if (type == AttributeType::Energy) value += delta;
    }
    float BonusEffectTotal(BonusType) const override { return 0; }
};

TEST(ActionHarvest, IsOfferedForABearingPlantWithEnoughEnergyAndPaysWhenTheFruitIsTaken) {
    fixtures::GardenWorld w(std::vector<fixtures::StageSettings>{{.fruit = true}});
    Energy energy(1);
    w.Start();
    Plant& plant = *w.Sow();
    ActionHarvest harvest;
    // Energy is already sufficient here, so only the missing fruit can be the cause of the
    // refusal.
    EXPECT_FALSE(harvest.CanDoAction(w.player, *plant.GetSelectable())) << "no fruit yet";
    plant.GrowFruit();
    energy.value = 0.5f;
    EXPECT_FALSE(harvest.CanDoAction(w.player, *plant.GetSelectable())) << "too tired";
    energy.value = 1;
    // Having exactly the price is enough: 1 is accepted and paying it leaves 0, while 0.5 was
    // refused.
    ASSERT_TRUE(harvest.CanDoAction(w.player, *plant.GetSelectable()));
    harvest.DoAction(w.player, *plant.GetSelectable());
    EXPECT_EQ(w.player.actions, 1);
    EXPECT_EQ(w.inventory.held["berry"], 1);
    EXPECT_FALSE(plant.HasFruit());
    EXPECT_FLOAT_EQ(energy.value, 0);
}

TEST(ActionCutPlant, ReturnsTheGrownPlantToItsFirstStageInPlaceAndDropsItsLoot) {
    fixtures::GardenWorld w;
    w.Start();
    int loot = 0;
    // Counts the loot instead of placing it in the world, and gives the caller no object back. The
    // lambda refers to the local `loot`, so it must not be called after this test has ended.
    CraftedKinds::create_item = [&loot](const ItemData& item, const Vector3&, int quantity, float, const std::string&) {
        loot += item.id == "berry" ? quantity : 0;
        return nullptr;
    };
    Plant& grown = *w.Sow({2, 0, 3}, 2);
    grown.GetDestructible()->loots = {w.berry};
    // Copied out before the cut, since the checks afterwards find the plant by this id and no
    // longer go through `grown`.
    const std::string uid = grown.GetUID();
    ActionCutPlant cut;
    ASSERT_TRUE(cut.CanDoAction(w.player, *grown.GetSelectable()));
    cut.DoAction(w.player, *grown.GetSelectable());
    w.g.Run(0.04f);

    // Fetched anew because the cut may put another object in the plant's place; the uid and the
    // position are what must carry over. The saved record is checked as well, so that the live
    // plant and the save agree on stage 0.
    Plant& cut_back = w.Only();
    EXPECT_EQ(cut_back.growth_stage, 0);
    EXPECT_EQ(cut_back.GetUID(), uid);
    EXPECT_EQ(cut_back.transform().position(), Vector3(2, 0, 3));
    EXPECT_EQ(w.Data().GetSowedPlant(uid)->growth_stage, 0);
    EXPECT_FALSE(cut_back.HasWater());
    EXPECT_EQ(loot, 1);
}

// A watering can that wears by use, or a bucket that is used up; both in the hand.
struct WaterCase {
    const char* name;
    // When true, one watering takes one point of durability, 3 to 2 in the test; when false, the
    // whole item is gone after one use.
    bool usage_count;
    bool soil;   // water a soil tile instead of the plant
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }

class ActionWaterPlantRun : public testing::TestWithParam<WaterCase> {
protected:
    fixtures::GardenWorld w;
    Energy energy{5};
    std::shared_ptr<GroupData> watering = std::make_shared<GroupData>();
    std::shared_ptr<ItemData> can = std::make_shared<ItemData>();
    ActionWaterPlant action;
    Plant* plant = nullptr;

    // The can is complete and among the assets before the world starts; the plant is sown only
    // once the world is running.
    void SetUp() override {
        watering->group_id = "watering";
        can->id = "can";
        can->groups = {watering};
        can->equip_slot = EquipSlot::Hand;
        can->durability_type = GetParam().usage_count ? DurabilityType::UsageCount : DurabilityType::None;
        w.assets.push_back(can);
        w.Start();
        action.required_item = watering;
        plant = w.Sow();
    }
    InventoryData& Equipment() const { return *InventoryData::GetEquip(InventoryType::Equipment, 0); }
    // In a soil case each call adds another tile, so a test calls this once and keeps the
    // reference.
    SelectableServices& Target() {
        if (!GetParam().soil) return *plant->GetSelectable();
        Soil& soil = w.AddSoil({5, 0, 0}, "soil-b");
        return soil.gameObject().AddComponent<Selectable>();
    }
    // A soil case reads the last tile in the list, which is expected to be the one Target added,
    // so Target has to run first.
    bool Watered() const {
        return GetParam().soil ? Soil::GetAll().back()->IsWatered() : plant->HasWater();
    }
};

TEST_P(ActionWaterPlantRun, NeedsTheWaterItemAndSpendsItWhenTheWateringRuns) {
    SelectableServices& target = Target();
    EXPECT_FALSE(action.CanDoAction(w.player, target)) << "nothing to water with";
    Equipment().EquipItem(EquipSlot::Hand, "can", 3, "can-uid");
    ASSERT_TRUE(action.CanDoAction(w.player, target));
    action.DoAction(w.player, target);
    EXPECT_TRUE(Watered());
    EXPECT_FLOAT_EQ(energy.value, 4);
    if (GetParam().usage_count) {
        ASSERT_TRUE(Equipment().HasEquippedItem(EquipSlot::Hand));
        EXPECT_FLOAT_EQ(Equipment().GetEquippedItem(EquipSlot::Hand)->durability, 2);
    } else {
        EXPECT_FALSE(Equipment().HasEquippedItem(EquipSlot::Hand));
    }
}

TEST_P(ActionWaterPlantRun, ACancelledOrUnstartedWaitKeepsTheWater) {
    SelectableServices& target = Target();
    Equipment().EquipItem(EquipSlot::Hand, "can", 3, "can-uid");
    // The wait is kept in `held` instead of finishing, so the test decides how it ends.
    w.player.hold_progress = true;
    ASSERT_TRUE(action.CanDoAction(w.player, target));
    action.DoAction(w.player, target);
    action.DoAction(w.player, target);   // already in an action: this wait never starts
    // Dropping the held callback is the cancel. Payment belongs to the end of the wait, so
    // dryness, durability 3 and energy 5 must be unchanged.
    w.player.held = nullptr;             // the player walked away
    EXPECT_FALSE(Watered());
    ASSERT_TRUE(Equipment().HasEquippedItem(EquipSlot::Hand));
    EXPECT_FLOAT_EQ(Equipment().GetEquippedItem(EquipSlot::Hand)->durability, 3);
    EXPECT_FLOAT_EQ(energy.value, 5);
}

INSTANTIATE_TEST_SUITE_P(Items, ActionWaterPlantRun,
                         testing::Values(WaterCase{"CanOnPlant", true, false}, WaterCase{"BucketOnPlant", false, false},
                                         WaterCase{"CanOnSoil", true, true}),
                         [](const testing::TestParamInfo<WaterCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace Tillora

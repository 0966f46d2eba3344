/*
 * Drives plants through growth, fruit, harvest and death by moving the game clock and reading the
 * plant and its saved values. A sown plant has a record under its uid, and values such as the
 * clock's start and the fruit are stored under that uid with a suffix. When a stage is finished,
 * the plant object is replaced by one built from the next stage's template, while the record and
 * uid carry on. A reference to a plant is therefore good only until it grows or dies, and the
 * tests ask the fixture for the current one after that. Water can come from a direct call, rain, a
 * sprinkler or the soil underneath.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/tillora/fixtures/GardenWorld.h"

namespace Tillora {
namespace {

using platform::Vector3;

TEST(PlantGrowth, ASownPlantGrowsOneStagePerWateredDayBearsAndIsHarvested) {
    fixtures::GardenWorld w;
    w.Start();
    Plant* sown = w.Sow({1, 0, 2});
    ASSERT_NE(sown, nullptr);
    const std::string uid = sown->GetUID();
    ASSERT_FALSE(uid.empty());
    EXPECT_EQ(sown->nb_stages, 3) << "counted from the definition given after creation";
    ASSERT_NE(w.Data().GetSowedPlant(uid), nullptr);
    EXPECT_EQ(w.Data().GetSowedPlant(uid)->plant_id, "berry_bush");

    // Three days are well past what a watered stage needs in the loop below, so only the lack of
    // water can be holding the plant at stage 0.
    w.PassDays(3);
    EXPECT_EQ(w.Only().growth_stage, 0) << "dry: no growth however long";

    // Three stages are numbered 0 to 2, so there are two steps to take. Each turn needs fresh
    // water, because the stage change spends what was given before.
    for (int stage = 1; stage < 3; ++stage) {
        w.Only().Water();
        w.PassDays(1);
        Plant& grown = w.Only();
        EXPECT_EQ(grown.growth_stage, stage);
        EXPECT_EQ(grown.GetUID(), uid) << "the record keeps its uid";
        EXPECT_EQ(grown.gameObject().name, "Bush " + std::to_string(stage));
        EXPECT_EQ(w.Data().GetSowedPlant(uid)->growth_stage, stage);
        EXPECT_FALSE(grown.HasWater()) << "a stage change uses the water up";
    }
    // The last stage has nothing to grow into, so from here on the object stays the same and one
    // reference serves to the end.
    Plant& bush = w.Only();
    EXPECT_TRUE(bush.IsFullyGrown());
    ASSERT_TRUE(bush.fruit_model);
    EXPECT_FALSE(bush.fruit_model->activeSelf());

    // At the last stage a watered day brings fruit instead of another stage.
    bush.Water();
    w.PassDays(1);
    EXPECT_TRUE(bush.HasFruit());
    EXPECT_TRUE(bush.fruit_model->activeSelf());
    EXPECT_FALSE(bush.HasWater()) << "the fruit uses the water up";

    bush.Harvest(w.player);
    EXPECT_EQ(w.inventory.held["berry"], 1);
    ASSERT_EQ(w.inventory.sources.size(), 1u);
    EXPECT_EQ(w.inventory.sources[0], bush.fruit_model->transform().position()) << "flies from the fruit";
    EXPECT_FALSE(bush.HasFruit());
    EXPECT_FALSE(bush.fruit_model->activeSelf());
    // The stored value has to be cleared along with the model, or the picked fruit would be back
    // after a load.
    EXPECT_EQ(w.Data().GetCustomInt(uid + "_fruit"), 0);
}

class PlantHours : public testing::TestWithParam<bool> {};

// Stages of two game hours, with and without a need for water; a sprinkler gives it when needed.
TEST_P(PlantHours, GrowsThroughItsStagesOverGameHours) {
    const bool needs_water = GetParam();
    const fixtures::StageSettings hours{.time_type = TimeType::GameHours, .grow_time = 2, .grow_require_water = needs_water};
    fixtures::GardenWorld w({hours, hours, hours});
    w.Start();
    ASSERT_NE(w.Sow(), nullptr);
    if (needs_water) {
        // The dry spell is longer than two stages' worth of hours, and the sprinkler is added only
        // afterwards, since it would water the plant and spoil this check.
        w.PassHours(5);
        EXPECT_EQ(w.Only().growth_stage, 0);
        w.AddSprinkler({0.5f, 0, 0}, 1);
    }
    for (int stage = 1; stage < 3; ++stage) {
        if (needs_water) w.Tick();   // the sprinkler waters the dry plant, and its clock starts then
        // 1.9 hours fall short of the 2 needed, and 0.2 more make 2.1. On the second turn this
        // also shows that the clock started afresh: counted from the first start, the plant would
        // be overdue already and would have grown within the 1.9 hours.
        w.PassHours(1.9f);
        EXPECT_EQ(w.Only().growth_stage, stage - 1) << "not before two hours";
        w.PassHours(0.2f);
        EXPECT_EQ(w.Only().growth_stage, stage);
    }
}

INSTANTIATE_TEST_SUITE_P(Water, PlantHours, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Needed" : "NotNeeded"; });

struct ClockCase {
    const char* name;
    TimeType type;
    float duration;
    // The start of the plant's clock, in the unit of the type: a day number for GameDays, hours
    // counted from the start of day 1 for GameHours.
    float stamp;
    int day;
    float day_time;
    bool finished;
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ClockCase.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.name; }

class PlantClock : public testing::TestWithParam<ClockCase> {};

// Days round the end to the nearest whole day (halves to even); hours must be passed strictly.
TEST_P(PlantClock, FinishesAtTheRoundedDayOrPastTheHours) {
    const ClockCase& c = GetParam();
    fixtures::GardenWorld w({{.time_type = c.type, .grow_time = c.duration}, {}});
    w.Start();
    Plant& plant = *w.Sow();
    // Sowing stamps the clock with the current day, so the case's own stamp has to be written
    // after it.
    w.Data().SetCustomFloat(plant.GetUID() + "_grow_time", c.stamp);
    // The time is set directly and no frame runs before the check, so the plant cannot grow and be
    // replaced while the reference is in use.
    w.Data().day = c.day;
    w.Data().day_time = c.day_time;
    EXPECT_EQ(plant.GrowTimeFinished(), c.finished);
}

// In days, 2 + 1.5 = 3.5 and 3 + 1.5 = 4.5 both round to 4, so both are due on day 4 and the first
// is not yet due on day 3. In hours, day 2 at 8 o'clock is 24 + 8 = 32, which equals 30 + 2 and is
// not enough; 32.01 is.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantClock,
    testing::Values(ClockCase{"Day2Plus1p5NotOnDay3", TimeType::GameDays, 1.5f, 2, 3, 6, false},
                    ClockCase{"Day2Plus1p5OnDay4", TimeType::GameDays, 1.5f, 2, 4, 0, true},
                    ClockCase{"Day3Plus1p5OnDay4", TimeType::GameDays, 1.5f, 3, 4, 0, true},
                    ClockCase{"Hour30Plus2NotAt32", TimeType::GameHours, 2, 30, 2, 8, false},
                    ClockCase{"Hour30Plus2At32p01", TimeType::GameHours, 2, 30, 2, 8.01f, true}),
    [](const testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

TEST(PlantGrowth, RainOnADryPlantRestartsItsClockEvenWhenTheStageNeedsNoWater) {
    // Sown on day 1 with a period of 2, the plant would be due on day 3. The rain of day 2 moves
    // the start of its clock to 2 and the due day to 4.
    fixtures::GardenWorld w({{.grow_time = 2, .grow_require_water = false}, {}});
    w.Start();
    Plant& plant = *w.Sow();
    EXPECT_FLOAT_EQ(plant.GetGrowTime(), 1);
    w.weather.rain = true;
    w.PassDays(1);
    EXPECT_TRUE(plant.HasWater());
    EXPECT_FLOAT_EQ(plant.GetGrowTime(), 2) << "watered on day 2";
    w.weather.rain = false;
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 0) << "due on day 3 when sown, put off by the rain";
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 1);
}

TEST(PlantGrowth, APlantOnSoilSharesItsWaterAndTheNearerSprinklerInItsOwnRangeIsFound) {
    fixtures::GardenWorld w;
    w.Start();
    Soil& soil = w.AddSoil({0, 0, 0}, "soil-a");
    auto wet = std::make_shared<platform::Material>();
    auto dry_mat = std::make_shared<platform::Material>();
    platform::MeshRenderer& mesh = soil.gameObject().AddComponent<platform::MeshRenderer>();
    mesh.SetSharedMaterial(dry_mat);
    soil.mesh = &mesh;
    soil.watered_mat = wet;
    soil.original_mat = dry_mat;
    // The tile gets its first frames before anything is sown, so it is ready when the plant looks
    // for the soil below it.
    w.g.Run(0.04f);

    Plant& plant = *w.Sow({0.2f, 0, 0});
    ASSERT_EQ(plant.soil.get(), &soil);
    // Only the soil is watered here. The plant has no water of its own, so what it reports and
    // what it grows on is the tile's.
    soil.Water();
    EXPECT_TRUE(plant.HasWater()) << "through its soil";
    w.g.Run(0.04f);
    EXPECT_EQ(mesh.sharedMaterial(), wet);
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 1);
    EXPECT_FALSE(soil.IsWatered()) << "the growth used the soil's water";
    w.g.Run(0.04f);
    EXPECT_EQ(mesh.sharedMaterial(), dry_mat);

    Sprinkler& far = w.AddSprinkler({3, 0, 0}, 2);   // nearer than the bound, but out of its own range
    EXPECT_EQ(Sprinkler::GetNearestInRange({0, 0, 0}), nullptr);
    // Both of these reach the origin, from 1.5 and 0.8 away with a range of 5, so distance alone
    // decides between them.
    Sprinkler& wide = w.AddSprinkler({1.5f, 0, 0}, 5);
    Sprinkler& near = w.AddSprinkler({0.8f, 0, 0}, 5);
    EXPECT_EQ(Sprinkler::GetNearestInRange({0, 0, 0}), &near);
    (void)far;
    (void)wide;
    w.Tick();
    EXPECT_TRUE(soil.IsWatered()) << "the sprinkler waters the tile";
}

TEST(PlantGrowth, APlantAndASoilTileWithoutUidStoreNothingAndThePlantNeverGrows) {
    // The stage needs no water, so dryness cannot be the reason when the plant is still at stage 0
    // after five days.
    fixtures::GardenWorld w({{.grow_require_water = false}, {}});
    w.Start();
    // Counts are taken before the objects exist and compared at the end, which catches a stray
    // value under whatever key it was written.
    const size_t ints = w.Data().unique_ids.Count();
    const size_t floats = w.Data().unique_floats.Count();
    Soil& soil = w.AddSoil({5, 0, 0}, "");
    // Built from the stage template directly and not through Sow, so the plant gets neither a
    // record nor a uid, and its definition has to be handed over by SetData.
    w.g.world.Instantiate(*w.bush->growth_stage_prefabs[0], Vector3(5, 0, 0), platform::Quaternion::identity);
    w.g.Run(0.04f);
    Plant& plant = w.Only();
    plant.SetData(w.bush);
    ASSERT_FALSE(plant.HasUID());
    ASSERT_EQ(plant.soil.get(), &soil);
    soil.Water();
    plant.Water();
    plant.GrowFruit();
    EXPECT_FALSE(plant.HasWater());
    EXPECT_FALSE(soil.IsWatered());
    w.PassDays(5);
    EXPECT_EQ(w.Only().growth_stage, 0);
    EXPECT_EQ(w.Data().unique_ids.Count(), ints) << "nothing under \"_water\" or \"_fruit\"";
    EXPECT_EQ(w.Data().unique_floats.Count(), floats) << "nothing under \"_grow_time\"";
}

TEST(PlantHarvest, AFullInventoryTakesNothingAndADeathOnHarvestComesAfterTheFruit) {
    // With a single stage the plant is fully grown as soon as it is sown, so it can carry fruit
    // without any days passing.
    fixtures::GardenWorld w({{.fruit = true, .death_on_harvest = true}});
    w.Start();
    Plant& plant = *w.Sow();
    const std::string uid = plant.GetUID();
    plant.GrowFruit();
    w.inventory.room = 0;
    // A harvest that finds no room must change nothing: if death did not depend on the fruit being
    // taken, the plant and its fruit would both be lost here.
    plant.Harvest(w.player);
    EXPECT_TRUE(plant.HasFruit());
    EXPECT_FALSE(plant.IsDead());

    w.inventory.room = 10;
    // A Ref turns false once its object is destroyed, so it can still be tested after the harvest,
    // when the plain reference may no longer be used.
    platform::Ref<platform::SceneObject> object = &plant.gameObject();
    plant.Harvest(w.player);
    EXPECT_EQ(w.inventory.held["berry"], 1);
    EXPECT_FALSE(object) << "killed once the fruit was given";
    w.g.Run(0.1f);
    EXPECT_EQ(w.Data().GetSowedPlant(uid), nullptr);
    EXPECT_EQ(w.Data().GetPlayerCharacter(0)->GetKillCount("berry_bush"), 1);
}

TEST(PlantDeath, ADyingPlantDropsItsFruitAndOneThatRegrowsIsReplacedUnderANewRecord) {
    fixtures::GardenWorld w({{.fruit = true, .regrow_on_death = true}});
    int dropped = 0;
    w.Start();
    // Drops are counted without making an object. Returning null is enough, since only the
    // quantity that reached the item maker is checked.
    CraftedKinds::create_item = [&dropped](const ItemData& item, const Vector3&, int quantity, float, const std::string&) {
        dropped += item.id == "berry" ? quantity : 0;
        return nullptr;
    };
    Plant& plant = *w.Sow({2, 0, 1});
    const std::string uid = plant.GetUID();
    plant.GrowFruit();
    plant.Kill();
    w.g.Run(0.1f);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(w.Data().GetSowedPlant(uid), nullptr);
    // The fixture expects a single plant, so this also shows that the dead one has gone. The new
    // one starts at stage 0 on the same spot, with a record of its own.
    Plant& next = w.Only();
    EXPECT_NE(next.GetUID(), uid);
    EXPECT_EQ(next.growth_stage, 0);
    EXPECT_EQ(next.transform().position(), Vector3(2, 0, 1));
    EXPECT_NE(w.Data().GetSowedPlant(next.GetUID()), nullptr);
}

}  // namespace
}  // namespace Tillora

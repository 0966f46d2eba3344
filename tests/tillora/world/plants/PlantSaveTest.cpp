/*
 * Checks what of a plant survives a save and a load, and how it grows on from there. Loading
 * builds plants anew from their records, so each test keeps the uid as a string and fetches the
 * plant again afterwards. The stage comes from the record, while water and clock are stored values
 * found by uid. Some tests skip the sowing and write a record or place a template instance by
 * hand, to reach states that normal play would not give directly.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "tests/tillora/fixtures/GardenWorld.h"

namespace Tillora {
namespace {

using platform::Vector3;

// A failed ASSERT leaves only this helper, not the calling test, and is allowed here because the
// function returns void. References to plants from before the call must not be used after it.
void SaveAndReload(fixtures::GardenWorld& w) {
    ASSERT_TRUE(w.g.Game().Save());
    ASSERT_TRUE(TheGame::Load("player"));
    w.g.Run(0.06f);
}

TEST(PlantSave, APlantSavedMidGrowthComesBackAtItsStageWithItsWaterAndClock) {
    fixtures::GardenWorld w;
    w.Start();
    const std::string uid = w.Sow({3, 0, 1})->GetUID();
    w.Only().Water();
    w.PassDays(1);
    ASSERT_EQ(w.Only().growth_stage, 1);
    w.Only().Water();   // day 2: the next stage is due on day 3

    SaveAndReload(w);
    Plant& again = w.Only();
    EXPECT_EQ(again.GetUID(), uid);
    EXPECT_EQ(again.growth_stage, 1);
    EXPECT_EQ(again.gameObject().name, "Bush 1");
    EXPECT_EQ(again.transform().position(), Vector3(3, 0, 1));
    EXPECT_EQ(again.transform().parent()->gameObject().name, "SaveFileSpawns");
    EXPECT_TRUE(again.was_spawned);
    EXPECT_TRUE(again.HasWater());
    EXPECT_FLOAT_EQ(again.GetGrowTime(), 2);
    EXPECT_EQ(w.Data().sowed_plants.Count(), 1u) << "re-creation makes no record";
    // The stage takes one day from the stamp of 2, so day 3 completes it. Had the load reset the
    // water or the clock, the plant would still be at stage 1.
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 2);
}

TEST(PlantSave, DaysAwayCatchUpOneStageAtTheNextTickAndTheNextStageTakesAFullPeriod) {
    const fixtures::StageSettings free{.grow_time = 2, .grow_require_water = false};
    fixtures::GardenWorld w({free, free, free});
    w.Start();
    const std::string uid = w.Sow()->GetUID();
    SaveAndReload(w);
    ASSERT_EQ(w.Only().growth_stage, 0);

    // The game was closed, then slept through; the plant's stamp is all it keeps.
    w.Data().day += 9;
    // The day is now 1 + 9 = 10, and the stage was due on day 3. The tick grows one stage and
    // stamps the clock with the current day, not with the day it was due, so the next stage comes
    // on day 10 + 2 = 12: not at the second tick, not on day 11.
    w.Tick();
    EXPECT_EQ(w.Only().growth_stage, 1) << "one stage, however many periods passed";
    EXPECT_FLOAT_EQ(w.Only().GetGrowTime(), 10);
    w.Tick();
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 1);
    w.PassDays(1);
    EXPECT_EQ(w.Only().growth_stage, 2);
    EXPECT_EQ(w.Only().GetUID(), uid);
}

struct StageCase {
    const char* name;
    int saved;
    int loaded;
};

void PrintTo(const StageCase& c, std::ostream* os) { *os << c.name; }

class PlantSavedStage : public testing::TestWithParam<StageCase> {};

// A stage out of range would leave the growth rule matching for ever, so the plant never fruits.
TEST_P(PlantSavedStage, IsClampedToThePlantsStagesAndThePlantStillBears) {
    fixtures::GardenWorld w({{.fruit = true, .fruit_grow_time = 1}, {.fruit = true, .fruit_grow_time = 1}});
    w.Start();
    // The record is added to the data alone, so no plant exists until the load builds one from the
    // odd stage number. With two stages, 7 becomes 1 and -3 becomes 0.
    const std::string uid = w.Data().AddPlant("berry_bush", "Meadow", {1, 0, 1}, platform::Quaternion::identity,
                                              GetParam().saved)->uid;
    SaveAndReload(w);
    Plant& plant = w.Only();
    EXPECT_EQ(plant.GetUID(), uid);
    EXPECT_EQ(plant.growth_stage, GetParam().loaded);
    plant.Water();
    w.PassDays(1);
    // One watered day shows whether the corrected stage works: the last stage bears fruit, while
    // stage 0 first has to grow to 1.
    if (GetParam().loaded == 1) {
        EXPECT_TRUE(w.Only().HasFruit());
    } else {
        EXPECT_EQ(w.Only().growth_stage, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PlantSavedStage,
                         testing::Values(StageCase{"AboveTheLast", 7, 1}, StageCase{"Negative", -3, 0}),
                         [](const testing::TestParamInfo<StageCase>& info) { return std::string(info.param.name); });

TEST(PlantSave, AScenePlantThatGrowsIsSavedUnderANewUidAndItsSceneCopyStaysAway) {
    fixtures::GardenWorld w;
    w.Start();
    // A scene-placed plant of stage 0: an instance of the stage template with its own uid.
    w.g.world.Instantiate(*w.bush->growth_stage_prefabs[0], Vector3(4, 0, 4), platform::Quaternion::identity)
        .GetComponent<UniqueID>()
        ->SetUID("scene-bush");
    w.g.Run(0.04f);
    Plant& placed = w.Only();
    placed.SetData(w.bush);
    EXPECT_FALSE(placed.was_spawned);
    // Called directly, so neither water nor time is needed. A plant placed in the scene has no
    // sown record to carry on, so growing creates one under a new uid and marks the old uid as
    // removed; otherwise the scene would bring back the first plant beside the grown one.
    placed.GrowPlant();

    w.g.Run(0.04f);
    Plant& grown = w.Only();
    EXPECT_NE(grown.GetUID(), "scene-bush");
    EXPECT_EQ(grown.growth_stage, 1);
    EXPECT_TRUE(w.Data().IsObjectRemoved("scene-bush"));
    ASSERT_NE(w.Data().GetSowedPlant(grown.GetUID()), nullptr);
}

}  // namespace
}  // namespace Tillora

/*
 * Follows the fuel of a fire pit from its start value through burning out, refuelling, pausing and
 * reloading. Running the game moves game time on, which lowers the fuel; the fuel decides whether
 * the pit is on, and with that its effect, its fuel model and its membership of the fire group.
 * The value is mirrored in the save under the pit's uid plus "_fire". A pit placed as a
 * construction gets its start fuel from the build event, so there the order of creation, first
 * frame and finished build matters.
 */
#include <gtest/gtest.h>

#include "platform/log/LogCapture.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/StationWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/world/build/Buildable.h"

namespace Tillora {
namespace {

TEST(FirepitFuel, APlacedPitStartsWithItsFuelBurnsItOutAndIsLitAgainByFuel) {
    fixtures::StationWorld s;
    Firepit& pit = s.MakeFirepit("pit-1");
    // Has to be set before the first frames run, because the pit takes up its start fuel there.
    pit.start_fuel = 0.5f;
    EXPECT_FALSE(pit.fire_fx->activeSelf());
    s.w.g.Run(0.04f);
    EXPECT_TRUE(pit.IsOn());
    EXPECT_TRUE(pit.fire_fx->activeSelf());
    EXPECT_TRUE(pit.fuel_model->activeSelf());
    Selectable& select = *pit.GetComponent<Selectable>();
    EXPECT_TRUE(select.HasGroup(s.fire.get()));
    EXPECT_EQ(Selectable::GetNearestGroup(s.fire.get(), {0, 0, 0}, 1), &select);

    s.w.g.Run(0.5f);   // half a game hour
    EXPECT_FALSE(pit.IsOn());
    EXPECT_LE(pit.fuel, 0);
    // Burning goes in frame steps, so the last step overshoots zero a little instead of stopping
    // exactly on it.
    EXPECT_GT(pit.fuel, -0.05f);
    EXPECT_EQ(s.w.g.Data().GetCustomFloat("pit-1_fire"), pit.fuel) << "the slightly negative fuel is saved";
    EXPECT_FALSE(pit.fire_fx->activeSelf());
    EXPECT_FALSE(pit.fuel_model->activeSelf());
    EXPECT_FALSE(select.HasGroup(s.fire.get()));

    pit.AddFuel(20);
    EXPECT_TRUE(pit.IsOn()) << "lit at once";
    // The new fuel is added to the small negative rest: -0.04 + 20 would give 19.96, which is why
    // the check asks for 19.9 and not 20.
    EXPECT_GT(pit.fuel, 19.9f) << "no upper bound";
    EXPECT_EQ(s.w.g.Data().GetCustomFloat("pit-1_fire"), pit.fuel);
    s.w.g.Game().Pause();
    const float before = pit.fuel;
    s.w.g.Run(1.0f);
    EXPECT_EQ(pit.fuel, before) << "no burning while paused";
}

TEST(FirepitFuel, AReloadedPitTakesItsSavedFuelAndOneWithoutUidLogsAndBurnsUnsaved) {
    fixtures::StationWorld s;
    s.w.g.Data().SetCustomFloat("pit-1_fire", 3);
    platform::LogCapture log;
    Firepit& pit = s.MakeFirepit("pit-1");
    Firepit& loose = s.MakeFirepit("");
    s.w.g.Run(0.04f);
    EXPECT_NEAR(pit.fuel, 3, 0.05f) << "the saved fuel wins over the start fuel";
    EXPECT_NEAR(loose.fuel, 10, 0.05f);
    EXPECT_TRUE(loose.IsOn());
    EXPECT_EQ(loose.GetFireUID(), "");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "You must generate the UID to use the fire pit feature."));
    // One error for one pit without a uid, although several frames have run.
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    // An empty uid would produce the bare key "_fire", which pits without a uid would then share.
    EXPECT_FALSE(s.w.g.Data().HasCustomFloat("_fire"));
}

// The pit listens for its build only from its first frame on: one made and built in one step
// misses its start fuel, one placed by a player through build mode gets it.
TEST(FirepitFuel, OnlyAPitBuiltThroughBuildModeGetsItsStartFuel) {
    fixtures::StationWorld s;
    auto tpl = std::make_shared<platform::Template>();
    tpl->root.name = "Firepit";
    tpl->root.With<UniqueID>().With<Selectable>().With<Buildable>().With<Construction>().With<Firepit>();
    auto data = std::make_shared<ConstructionData>();
    data->id = "firepit";
    data->construction_prefab = tpl;
    Construction* made = Construction::Create(*data, {0, 0, 0});
    ASSERT_NE(made, nullptr);
    Construction* placed = Construction::CreateBuildMode(*data, {5, 0, 0});
    ASSERT_NE(placed, nullptr);
    fixtures::FakePlayerCharacter player(0);
    // The build is started before the first frames and finished after them, so the pit is already
    // listening when FinishBuild reports it.
    placed->GetBuildable()->StartBuild(player);
    s.w.g.Run(0.04f);
    EXPECT_EQ(made->GetComponent<Firepit>()->fuel, 0);
    EXPECT_FALSE(made->GetComponent<Firepit>()->IsOn());
    placed->GetBuildable()->FinishBuild();
    // Exactly 10, because no frame has run since the build was finished and nothing has burned
    // yet.
    EXPECT_EQ(placed->GetComponent<Firepit>()->fuel, 10);
    s.w.g.Run(0.04f);
    EXPECT_TRUE(placed->GetComponent<Firepit>()->IsOn());
}

}  // namespace
}  // namespace Tillora

/*
 * Checks how a player finds a crafting station and what using one does. The range test moves a
 * position between three stations and asks for the nearest; the use test goes through the
 * station's selectable to the crafting panel registered for the player who used it. Panels are
 * looked up by player id, so a player without one gets nothing.
 */
#include <gtest/gtest.h>

#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/world/fixtures/WorldFakes.h"
#include "tillora/core/seams/CraftPanelServices.h"
#include "tillora/world/build/Buildable.h"
#include "tillora/world/objects/CraftStation.h"

namespace Tillora {
namespace {

using platform::Vector3;

// One player's crafting panel: how often it was shown.
class FakeCraftPanel : public CraftPanelServices {
public:
    // Registered for as long as it lives; the destructor takes it out again so that no later
    // lookup reaches a dead panel.
    explicit FakeCraftPanel(int player_id) { CraftPanels().Add(player_id, *this); }
    ~FakeCraftPanel() override { CraftPanels().Remove(*this); }
    FakeCraftPanel(const FakeCraftPanel&) = delete;
    FakeCraftPanel& operator=(const FakeCraftPanel&) = delete;

    bool shown = false;
    int shows = 0;
    bool IsShown() const override { return shown; }
    void Show(bool) override {
        // Stays true, as nothing here hides the panel, so a second use finds it already open.
        shown = true;
        ++shows;
    }
};

CraftStation& Station(fixtures::WorldScope& w, const std::string& name, Vector3 pos, float range = 3) {
    Selectable& select = w.Add(name, pos);
    CraftStation& station = select.gameObject().AddComponent<CraftStation>();
    station.range = range;
    return station;
}

TEST(CraftStationRange, TheNearestStationWhoseRangeHoldsThePlayerWinsAndTheFirstOnTies) {
    fixtures::WorldScope w;
    CraftStation& west = Station(w, "West", {-2, 0, 0});
    CraftStation& east = Station(w, "East", {2, 0, 0});
    // Its range of 200 covers the origin from 150 away, yet the cases below must not find it
    // there.
    CraftStation& far = Station(w, "Far", {0, 0, 150}, 200);
    struct Case {
        Vector3 player;
        CraftStation* found;
    };
    // At x = 0.9 both stations are in range, at 2.9 and 1.1, and the nearer one wins. Range is
    // strict: at 4.9 east is 2.9 away and found, at 5 it is exactly 3 away and not.
    for (const Case& c : {Case{{0.9f, 0, 0}, &east}, Case{{-0.1f, 0, 0}, &west}, Case{{0, 0, 0}, &west},
                          Case{{4.9f, 0, 0}, &east}, Case{{5, 0, 0}, nullptr}, Case{{2, 0, 2.9f}, &east},
                          Case{{2, 0, 3}, nullptr}, Case{{30, 0, 0}, nullptr}}) {
        EXPECT_EQ(CraftStation::GetNearestInRange(c.player), c.found) << c.player.x << ", " << c.player.z;
    }
    // Beyond 99 no station is ever found, whatever its range.
    EXPECT_EQ(CraftStation::GetNearestInRange({0, 0, 51}), nullptr);
    // From 52 the far station is 98 away and found; from 51 it is exactly 99 away and not.
    EXPECT_EQ(CraftStation::GetNearestInRange({0, 0, 52}), &far);

    Buildable& placing = east.gameObject().AddComponent<Buildable>();
    // Set by hand, as the Buildable is added after the station.
    east.buildable = &placing;
    fixtures::FakePlayerCharacter player(0);
    placing.StartBuild(player);
    // East is nearer, but west at 2.9 is still inside its range of 3 and takes its place.
    EXPECT_EQ(CraftStation::GetNearestInRange({0.9f, 0, 0}), &west) << "a station being placed counts as absent";
}

TEST(CraftStationUse, UsingItOpensThatPlayersCraftingPanelWhenItHasOne) {
    fixtures::WorldScope w;
    CraftStation& bench = Station(w, "Bench", {0, 0, 1});
    EXPECT_FALSE(bench.HasCrafting());
    fixtures::FakePlayerCharacter first(0);
    fixtures::FakePlayerCharacter second(1);
    Selectable& select = *bench.select;
    select.Use(second, {});   // no panel yet: nothing happens
    FakeCraftPanel panel(0);
    select.Use(second, {});
    EXPECT_EQ(panel.shows, 0) << "another player's panel";
    select.Use(first, {});
    select.Use(first, {});
    EXPECT_EQ(panel.shows, 1) << "a shown panel is not shown again";
}

}  // namespace
}  // namespace Tillora

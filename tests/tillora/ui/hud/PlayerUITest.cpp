/*
 * Checks the player's HUD by changing save data, attributes or services, stepping the world and
 * reading back texts, fill amounts and visibility. PlayerUITest gives each test its own HudWorld,
 * which Frames advances and TextAt reads. BuildingCraft and SetAttributes stand in for the
 * services of player 0 while they are in scope. The HUD picks up changed values during a step, so
 * checks of what it draws run frames after the change. The last test builds a canvas without a HUD
 * to see the error that is logged.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "platform/log/LogCapture.h"
#include "tests/tillora/ui/hud/fixtures/HudWorld.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/seams/PlayerCraftServices.h"
#include "tillora/ui/hud/AttributeBar.h"
#include "tillora/ui/hud/ProgressBar.h"
#include "tillora/ui/hud/TimeClockUI.h"

namespace Tillora {
namespace {

using fixtures::HudWorld;
using fixtures::SetAttributes;

// Craft services for player 0 whose build mode a test can switch. The object registers itself when
// built and removes itself when destroyed, so the registry does not keep a reference to a dead
// local.
class BuildingCraft : public PlayerCraftServices {
public:
    BuildingCraft() { PlayerCrafts().Add(0, *this); }
    ~BuildingCraft() override { PlayerCrafts().Remove(*this); }
    // A copy would not be registered, yet its destructor would call Remove, so copying is ruled
    // out.
    BuildingCraft(const BuildingCraft&) = delete;
    BuildingCraft& operator=(const BuildingCraft&) = delete;
    bool building = false;
    void LearnCraft(const std::string&) override {}
    bool HasLearnt(const std::string&) const override { return false; }
    bool IsBuildMode() const override { return building; }
};

class PlayerUITest : public ::testing::Test {
protected:
    void Frames(int n, float dt = 0.02f) {
        for (int i = 0; i < n; ++i) g.world.Step(dt);
    }
    // The path must lead to an object with a Text component, as the pointer is used at once.
    std::string TextAt(const std::string& path) { return g.At(path).GetComponent<platform::Text>()->text; }

    HudWorld g;
};

// The HUD shows 1250 first, so the 0 after switching to player 3, who has no data, proves that the
// old amount is overwritten and not left standing.
TEST_F(PlayerUITest, ShowsTheGoldOfItsPlayerAndZeroWithoutOne) {
    PlayerCharacterData::Get(0)->gold = 1250;
    Frames(2);
    EXPECT_EQ(TextAt("Gold/Value"), "1250");
    g.hud->player_id = 3;
    Frames(1);
    EXPECT_EQ(TextAt("Gold/Value"), "0");
    EXPECT_FALSE(g.hud->IsBuildMode());
}

// A time of day with the text and dial it should give. In the morning the dial fills clockwise by
// day_time / 12; after noon it empties the other way by (24 - day_time) / 12.
struct ClockCase {
    const char* name;
    float day_time;
    const char* text;
    float fill;
    bool clockwise;

    friend void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }
};

// PlayerUITest is already a gtest Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in that base a second time.
class ClockTest : public PlayerUITest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, ShowsDayTimeAndDial) {
    const ClockCase& c = GetParam();
    PlayerData::Get()->day = 3;
    PlayerData::Get()->day_time = c.day_time;
    Frames(1);
    EXPECT_EQ(TextAt("Clock/Day"), "DAY 3");
    EXPECT_EQ(TextAt("Clock/Time"), c.text);
    const auto* dial = g.At("Clock/Dial/Fill").GetComponent<platform::Image>();
    EXPECT_NEAR(dial->fillAmount, c.fill, 1e-4);
    EXPECT_EQ(dial->fillClockwise, c.clockwise);
}

// 6.5 / 12 gives 0.5417, and noon gives a full dial that still counts as clockwise. For 14.05 the
// fill is 9.95 / 12 = 0.8292, and the 0.05 of an hour is 3 minutes, written with a leading zero as
// 14:03.
INSTANTIATE_TEST_SUITE_P(Hours, ClockTest,
                         ::testing::Values(ClockCase{"Midnight", 0, "0:00", 0, true},
                                           ClockCase{"HalfPastSix", 6.5f, "6:30", 0.5417f, true},
                                           ClockCase{"Noon", 12, "12:00", 1, true},
                                           ClockCase{"MinutesRoundDown", 14.05f, "14:03", 0.8292f, false},
                                           ClockCase{"Evening", 18, "18:00", 0.5f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two parts differ without save data: the clock leaves its text alone, while the gold count is
// written as 0.
TEST_F(PlayerUITest, ClockWaitsForSaveData) {
    PlayerData::Unload();
    Frames(2);
    EXPECT_EQ(TextAt("Clock/Time"), "6:00") << "the template's text stays";
    EXPECT_EQ(TextAt("Gold/Value"), "0");
}

TEST_F(PlayerUITest, AttributeBarsShowTheRoundedValueOfTheirAttribute) {
    SetAttributes attributes(0);
    auto* hunger = g.At("Bars/HungerBar").GetComponent<ProgressBar>();
    struct Case {
        float max, value;
        int shown;
        float fill;
    };
    // Halves round to the even neighbour, so 37.5 shows 38 but 36.5 shows 36. The fill follows the
    // rounded number: 38 / 100 is 0.38, not 0.375.
    for (const Case& c : {Case{100, 37.5f, 38, 0.38f}, Case{100, 36.5f, 36, 0.36f}, Case{80, 20, 20, 0.25f},
                          Case{0, 5, 5, 0}}) {   // no maximum: an empty bar, not a NaN
        attributes.maxima[AttributeType::Hunger] = c.max;
        attributes.values[AttributeType::Hunger] = c.value;
        Frames(2);   // the bar draws before its attribute part sets it: shown a frame later
        EXPECT_EQ(hunger->current_value, c.shown) << c.value;
        EXPECT_EQ(TextAt("Bars/HungerBar/Value"), std::to_string(c.shown));
        const float fill = g.At("Bars/HungerBar/Fill").GetComponent<platform::Image>()->fillAmount;
        EXPECT_FALSE(std::isnan(fill));
        EXPECT_NEAR(fill, c.fill, 1e-4) << c.value;
    }
}

// The bar hangs on an object of its own, outside the HUD. Player 0 has 70 health, so keeping the 5
// shows that the attribute part sets nothing there.
TEST_F(PlayerUITest, AnAttributeBarWithoutAHudShowsNothing) {
    SetAttributes attributes(0);
    attributes.maxima[AttributeType::Health] = 100;
    attributes.values[AttributeType::Health] = 70;
    platform::SceneObject& loose = g.world.CreateObject("LooseBar");
    auto& bar = loose.AddComponent<ProgressBar>();
    loose.AddComponent<AttributeBar>().attribute = AttributeType::Health;
    bar.SetValue(5);
    Frames(2);
    EXPECT_EQ(bar.current_value, 5);
}

// A roll moves evenly over two seconds whatever the distance. From 40 to 90, one second gives 40 +
// 50 / 2 = 65 and the next reaches 90.
TEST_F(PlayerUITest, ProgressBarJumpsOrRollsOverTwoSeconds) {
    platform::SceneObject& o = g.world.CreateObject("Bar");
    auto& bar = o.AddComponent<ProgressBar>();
    bar.SetValue(40);
    Frames(1);
    EXPECT_EQ(bar.current_value, 40);
    bar.SetValueRoll(90);
    Frames(1, 1.0f);
    EXPECT_EQ(bar.current_value, 65);
    Frames(1, 1.0f);
    EXPECT_EQ(bar.current_value, 90);
    Frames(1);
    // A quarter of a roll from 90 to 100 is 92.5: halves go to the even neighbour.
    bar.SetValueRoll(100);
    Frames(1, 0.5f);
    EXPECT_EQ(bar.current_value, 92);
    // An interrupted roll starts again from where the bar last rested.
    bar.SetValueRoll(80);
    // Halfway from 90 to 80 is 85. Starting from the 92 shown at the interruption would have given
    // 86.
    Frames(1, 1.0f);
    EXPECT_EQ(bar.current_value, 85);
    // A bar without a range stays empty.
    bar.SetMax(0);
    bar.SetMin(0);
    EXPECT_EQ(bar.FillAmount(), 0);
}

// The HUD's own getters and the static PlayerUI functions must agree on the selection, and an
// index of -1 stands for none. The apple is put in slot 3 so that the right answer differs from a
// default of 0.
TEST_F(PlayerUITest, AnswersForItsPlayersSelection) {
    EXPECT_EQ(PlayerInterfaces().Get(0), g.hud) << "the HUD answers in place of the panels' stand-in";
    g.definitions.Item("apple");
    g.definitions.Load();
    InventoryData::Get(InventoryType::Inventory, 0)->AddItemAt("apple", 3, 2, 0, "a");
    Frames(2);
    HudWorld::Refresh();
    auto& panel = g.PanelOf<InventoryPanel>();
    ItemSlot& cell = HudWorld::Cell(panel, 3);
    panel.OnClick(&cell);
    EXPECT_EQ(g.hud->GetSelectedSlot(), &cell);
    EXPECT_EQ(PlayerUI::GetSelectedSlotIndex(), 3);
    EXPECT_EQ(PlayerUI::GetSelectedSlotInventory(), InventoryData::Get(InventoryType::Inventory, 0).get());
    ASSERT_TRUE(g.hud->SelectedSlot().has_value());
    EXPECT_EQ(g.hud->SelectedSlot()->index, 3);
    EXPECT_EQ(PlayerUI::Get(0), g.hud);

    int cancelled = 0;
    g.hud->onCancelSelection.AddListener([&cancelled] { ++cancelled; });
    g.hud->CancelSelection();
    EXPECT_EQ(g.hud->GetSelectedSlot(), nullptr);
    EXPECT_EQ(PlayerUI::GetSelectedSlotIndex(), -1);
    // Cancelling must raise the event exactly once, even though it also clears the panel's
    // selection.
    EXPECT_EQ(cancelled, 1);
}

// The HUD asks the craft services during its step, so each change of building needs a frame before
// the notice follows it.
TEST_F(PlayerUITest, BuildModeNoticeShowsExactlyWhileBuilding) {
    BuildingCraft craft;
    Frames(1);
    EXPECT_FALSE(g.At("BuildMode").activeSelf());
    craft.building = true;
    Frames(1);
    EXPECT_TRUE(g.At("BuildMode").activeSelf());
    craft.building = false;
    Frames(1);
    EXPECT_FALSE(g.At("BuildMode").activeSelf());
}

// Times run from the hit, at 50 frames a second. The flashes are counted through onShow, since one
// that came and went between two checks would be missed by looking at visibility.
TEST_F(PlayerUITest, DamageFlashesForOneSecondAndRepeatsEveryThreeWhileHealthDrains) {
    auto* flash = g.hud->damage_fx.get();
    ASSERT_NE(flash, nullptr);
    int flashes = 0;
    flash->onShow.Add([&flashes] { ++flashes; });
    Frames(2);
    g.hud->DoDamageFX();
    EXPECT_TRUE(flash->IsVisible());
    // 55 frames are 1.1 seconds, just past the one second that a flash lasts.
    Frames(55);
    EXPECT_FALSE(flash->IsVisible()) << "hidden a second after the hit";
    EXPECT_EQ(flashes, 1);

    SetAttributes attributes(0);
    attributes.depleting = true;
    // These 90 frames bring the time since the hit to 2.9 seconds, just short of the first drain
    // flash.
    Frames(90);    // 1.8 s: the hit's flash put the drain clock 3 s back
    EXPECT_EQ(flashes, 1);
    // The clock now runs on to 10.9 seconds, taking in the flashes due at about 3, 6 and 9. Three
    // of them and the hit's own make 4.
    Frames(400);   // 8 s more: drain flashes 3 s apart
    EXPECT_EQ(flashes, 4);

    // A dead player's health drains no flashes.
    dynamic_cast<fixtures::FakePlayerCharacter&>(*PlayerCharacters().Get(0)).dead = true;
    // Another 4 seconds pass the 12 second mark, where a living player would have flashed again.
    Frames(200);
    EXPECT_EQ(flashes, 4);
}

// A plain TEST on SlotWorld, because the fixture's HudWorld would bring the HUD whose absence is
// checked here.
TEST(PlayerUIHub, AHubWithoutAHudSaysSo) {
    fixtures::SlotWorld g;
    // The capture has to exist before the step, during which the hub may log its error.
    platform::LogCapture log;
    platform::SceneObject& canvas = g.world.CreateObject("Canvas");
    canvas.AddComponent<platform::RectTransform>();
    canvas.AddComponent<platform::Canvas>();
    canvas.AddComponent<TheUI>();
    g.world.Step(0.02f);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Warning: Missing PlayerUI script on the Gameplay tab in the UI prefab"));
}

}  // namespace
}  // namespace Tillora

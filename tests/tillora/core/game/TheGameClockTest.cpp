/*
 * Runs the game controller in a test world frame by frame and checks what passing time does to the
 * clock, the countdowns, the pauses, the end of the night, game over and the music. A test starts
 * a scene, changes the shared save record, steps the world and reads back the record, the journal
 * or its own listeners. Settings are changed before the scene starts, the clock only afterwards,
 * because a new game puts it at the start hour.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tillora/core/fixtures/Definitions.h"
#include "tests/tillora/core/fixtures/FakeAudio.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tillora/core/data/ConstructionData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/seams/GameEvents.h"

namespace Tillora {
namespace {

using fixtures::GameWorld;

constexpr float kHoursPerSecond = 24.0f / 3600.0f;   // at speed 1 and the default settings

TEST(TheGameClock, MidnightWrapsToExactlyZeroAndCountsTheDay) {
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    PlayerData& data = g.Data();
    data.day = 4;
    // One frame of 1 s takes this to about 24.0057, past midnight. The clock then restarts at 0
    // and not at the 0.0057 left over, so the frame after it brings the clock to exactly one
    // frame's worth.
    data.day_time = 23.999f;
    g.world.Step(1);
    EXPECT_EQ(data.day_time, 0.0f) << "the excess is dropped";
    EXPECT_EQ(data.day, 5);
    g.world.Step(1);
    EXPECT_NEAR(data.day_time, kHoursPerSecond, 1e-6f);
    EXPECT_EQ(data.day, 5);
    EXPECT_FALSE(game.scene_transition) << "the night is not over before the end hour";
}

TEST(TheGameClock, TheRateComesFromTheSettingsAtCreation) {
    GameWorld g;
    g.settings->game_time_mult = 48;
    g.world.LoadSceneNow("Meadow");
    // Read before any frame update, as world objects created with the scene do.
    EXPECT_FLOAT_EQ(g.Game().GetGameTimeSpeed(), 48);
    EXPECT_FLOAT_EQ(g.Game().GetGameTimeSpeedPerSec(), 48.0f / 3600.0f);
}

// How fast the clock, the game-time countdowns and the play time run.
struct RateCase {
    const char* name;
    // Multiplies the clock and the countdowns but not the play time, which counts real seconds.
    float speed;
    // Either pause alone stops the clock, the countdowns and the play time, whatever the speed.
    bool paused_by_player;
    bool paused_by_script;
    float clock_rate;   // game hours per real second
    float play_rate;    // play seconds per real second
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class TheGameRates : public ::testing::TestWithParam<RateCase> {};

TEST_P(TheGameRates, ClockCountdownsAndPlayTimeRunAtTheRate) {
    const RateCase& c = GetParam();
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    PlayerData& data = g.Data();
    data.day_time = 10;
    // Starting the scene has already added some play time, so only the difference is compared.
    const float play_before = data.play_time;
    data.GetPlayerCharacter(0)->AddTimedBonus(BonusType::SpeedBoost, 2, 5);
    auto regrowth = std::make_shared<RegrowthData>();
    // The running scene is Meadow; a record that belongs to another scene counts down at the same
    // rate.
    regrowth->scene = "Village";
    regrowth->time = 5;
    data.AddWorldRegrowth("bush", regrowth);

    game.SetGameSpeedMultiplier(c.speed);
    if (c.paused_by_player) game.Pause();
    if (c.paused_by_script) game.PauseScripts();
    // Ten seconds in total, hence the factor 10 below. At speed 8 that is 8 * 0.00667 * 10 = 0.533
    // game hours: the clock goes from 10 to 10.533 and both countdowns from 5 to 4.467.
    g.Run(10, 0.5f);

    const float hours = c.clock_rate * 10;
    EXPECT_NEAR(data.day_time, 10 + hours, 2e-5f);
    EXPECT_NEAR(data.play_time - play_before, c.play_rate * 10, 1e-4f);
    EXPECT_NEAR(FindRecord(data.GetPlayerCharacter(0)->timed_bonus_effects, BonusType::SpeedBoost)->time, 5 - hours, 1e-4f);
    EXPECT_NEAR(data.GetWorldRegrowth("bush")->time, 5 - hours, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    All, TheGameRates,
    ::testing::Values(RateCase{"SpeedOne", 1, false, false, kHoursPerSecond, 1},
                      RateCase{"SpeedTwo", 2, false, false, 2 * kHoursPerSecond, 1},
                      RateCase{"SpeedEight", 8, false, false, 8 * kHoursPerSecond, 1},
                      RateCase{"PausedByPlayer", 2, true, false, 0, 0},
                      RateCase{"PausedByScript", 1, false, true, 0, 0}),
    [](const ::testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

// The event is raised at each of the four calls and carries the combined state of both flags, not
// the flag just changed. Unpause therefore still reports true, and only lifting the script pause
// reports false.
TEST(TheGameClock, PauseFlagsEachRaiseTheResultingState) {
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    g.journal.clear();
    game.PauseScripts();
    game.Pause();
    game.Unpause();   // the script pause still holds
    EXPECT_TRUE(game.IsPaused());
    EXPECT_FALSE(game.IsPausedByPlayer());
    game.UnpauseScripts();
    EXPECT_FALSE(game.IsPaused());
    EXPECT_EQ(g.journal, (std::vector<std::string>{"onPause true", "onPause true", "onPause true", "onPause false"}));
}

// When the clock passes the hour that ends the night, the next day begins (its fade starts).
struct EndCase {
    float start;
    float end;
    float clock;   // before a frame of 1 s
    bool ends;
    friend void PrintTo(const EndCase& c, std::ostream* os) {
        *os << "start " << c.start << " end " << c.end << " at " << c.clock;
    }
};

class TheGameEndOfDay : public ::testing::TestWithParam<EndCase> {};

TEST_P(TheGameEndOfDay, TheNightEndsOnlyBetweenTheEndAndTheStartHour) {
    const EndCase& c = GetParam();
    GameWorld g;
    g.settings->start_day_time = c.start;
    g.settings->end_day_time = c.end;
    TheGame& game = g.Start("Meadow");
    g.Data().day_time = c.clock;
    g.journal.clear();
    g.world.Step(1);
    EXPECT_EQ(game.scene_transition, c.ends);
    EXPECT_EQ(g.journal, c.ends ? std::vector<std::string>{"fade in"} : std::vector<std::string>{});
}

// The frame adds 0.0067 hours. With start 6 and end 2, a clock at 1.9 stays short of the end,
// while 2.0 becomes 2.0067 and ends the night, as 5.9 does; 6.1 and 23 lie outside. With end 22
// the span begins before midnight, so 22.0 and 23.5 count. With end 6.3, just behind start 6,
// neither 6.2 nor 12 ends anything.
INSTANTIATE_TEST_SUITE_P(All, TheGameEndOfDay,
                         ::testing::Values(EndCase{6, 2, 1.9f, false}, EndCase{6, 2, 2.0f, true},
                                           EndCase{6, 2, 5.9f, true}, EndCase{6, 2, 6.1f, false},
                                           EndCase{6, 2, 23.0f, false}, EndCase{6, 22, 21.9f, false},
                                           EndCase{6, 22, 22.0f, true}, EndCase{6, 22, 23.5f, true},
                                           EndCase{6, 6.3f, 6.2f, false}, EndCase{6, 6.3f, 12.0f, false}));

// Durabilities and regrowth times are the game hours left, given here in frames of 1 s: apple_1
// has 1.5 frames, the fence and both bushes 0.5. The fence and the bush of this scene fall due in
// the first frame, and apple_1, with half a frame left after it, in the second.
TEST(TheGameClock, CountdownsReportWhatWoreOutAndRegrowWhatIsDueHere) {
    fixtures::Definitions defs;
    auto apple = defs.Item("apple");
    apple->durability_type = DurabilityType::Spoilage;
    apple->durability = 1;
    auto fence = defs.Add<ConstructionData>("fence");
    fence->id = "fence";
    fence->durability_type = DurabilityType::UsageTime;
    fence->durability = 1;
    defs.Load();

    GameWorld g;
    g.Start("Meadow");
    PlayerData& data = g.Data();
    const float one_second = kHoursPerSecond;
    data.AddDroppedItem("apple", "Meadow", {0, 0, 0}, 1, one_second * 1.5f, "apple_1");
    data.AddDroppedItem("apple", "Meadow", {0, 0, 0}, 1, 1, "apple_2");
    data.AddConstruction("fence", "Meadow", {0, 0, 0}, {}, one_second * 0.5f);
    // No uid was passed in for the fence, so it is read from the map, which holds just this one
    // construction.
    const std::string fence_uid = data.built_constructions.begin()->first;
    for (const char* scene : {"Meadow", "Village"}) {
        auto record = std::make_shared<RegrowthData>();
        record->scene = scene;
        record->time = one_second * 0.5f;
        record->data_id = "bush";
        data.AddWorldRegrowth(std::string("bush_") + scene, record);
    }

    std::vector<std::string> events;
    GameEvents::DroppedItemSpoiled().AddListener([&](const std::string& uid) { events.push_back("spoiled " + uid); });
    GameEvents::ConstructionWornOut().AddListener([&](const std::string& uid) { events.push_back("worn " + uid); });
    GameEvents::RegrowthDue().AddListener([&](const std::string& uid, const RegrowthData& r) {
        events.push_back("regrow " + uid + " " + r.data_id);
    });
    g.world.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"worn " + fence_uid, "regrow bush_Meadow bush"}));
    EXPECT_FALSE(data.HasWorldRegrowth("bush_Meadow"));
    ASSERT_TRUE(data.HasWorldRegrowth("bush_Village"));
    EXPECT_LT(data.GetWorldRegrowth("bush_Village")->time, 0) << "it keeps counting in another scene";

    events.clear();
    g.world.Step(1);
    EXPECT_EQ(events, (std::vector<std::string>{"spoiled apple_1", "worn " + fence_uid}))
        << "a live object removes its record when it goes; until then it is reported each frame";
    EXPECT_NEAR(data.GetDroppedItem("apple_2")->durability, 1 - 2 * one_second, 1e-6f);

    // The listeners refer to local variables of this test, while the events are reached through
    // static functions and outlive it, so the listeners have to go before the test returns.
    GameEvents::DroppedItemSpoiled().RemoveAllListeners();
    GameEvents::ConstructionWornOut().RemoveAllListeners();
    GameEvents::RegrowthDue().RemoveAllListeners();
}

TEST(TheGameClock, TheGameEndsTwoUnpausedSecondsAfterTheFirstPlayerDies) {
    GameWorld g;
    fixtures::FakePlayerCharacter first(0);
    fixtures::FakePlayerCharacter second(1);
    TheGame& game = g.Start("Meadow");
    int over = 0;
    GameEvents::GameOver().AddListener([&] { ++over; });

    second.dead = true;
    g.Run(3);
    EXPECT_EQ(over, 0) << "only the first player counts";

    first.dead = true;
    // These 1.5 s count, the 5 s under the pause do not. Another 0.4 s bring the total to 1.9,
    // still short of 2, and the last 0.2 s to 2.1, which raises the event once.
    g.Run(1.5f);
    game.Pause();
    g.Run(5);
    EXPECT_EQ(over, 0);
    game.Unpause();
    g.Run(0.4f);
    EXPECT_EQ(over, 0);
    g.Run(0.2f);
    EXPECT_EQ(over, 1);

    const float clock = g.Data().day_time;
    g.Run(2);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(g.Data().day_time, clock) << "the clock stops with the game";
    GameEvents::GameOver().RemoveAllListeners();
}

TEST(TheGameClock, MusicFromThePlaylistKeepsPlaying) {
    fixtures::FakeAudio audio;
    GameWorld g;
    auto clip = std::make_shared<platform::AudioClip>();
    // With a single clip, a controller that started music in every frame would leave more than one
    // entry in the list of played clips.
    g.settings->music_playlist = {clip};
    g.Start("Meadow");
    g.Run(1);
    ASSERT_EQ(audio.played.size(), 1u) << "nothing more while the channel plays";
    EXPECT_EQ(audio.played[0].channel, "music");
    EXPECT_EQ(audio.played[0].clip, clip);
    EXPECT_FLOAT_EQ(audio.played[0].volume, 0.4f);
    EXPECT_TRUE(audio.played[0].music);
}

}  // namespace
}  // namespace Tillora

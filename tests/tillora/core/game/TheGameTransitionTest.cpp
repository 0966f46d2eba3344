/*
 * Follows the game controller through the next day, travel, a new game and a load, up to the first
 * frame of the scene that results. Transitions fade for about a second and then replace the scene,
 * which destroys the old controller; the static calls go without the fade. State reaches the next
 * controller through the shared PlayerData record, whose entry index and new_day flag decide where
 * the players stand and whether a day begins. The journals are compared entry by entry, so they
 * also fix the order of the steps.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/core/Ref.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {
namespace {

using fixtures::GameWorld;
using platform::Vector3;

// The next day from a paused clock (the routine still runs), so no time passes during the fade.
struct NextDayCase {
    float clock;
    int days_added;
    // The hours skipped, as text with two decimals, because the journal holds strings.
    const char* skipped;
    friend void PrintTo(const NextDayCase& c, std::ostream* os) { *os << "from " << c.clock; }
};

class TheGameNextDay : public ::testing::TestWithParam<NextDayCase> {};

TEST_P(TheGameNextDay, FadesSavesAndReloadsTheSceneWhoseFirstFrameStartsTheDay) {
    const NextDayCase& c = GetParam();
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    platform::Ref<TheGame> first(game);
    PlayerData& data = g.Data();
    data.day = 3;
    data.day_time = c.clock;
    game.Pause();
    g.journal.clear();

    game.TransitionToNextDay();
    game.TransitionToNextDay();   // ignored during the fade
    // The fade ends between this point and 1.1 s. Until then the day, the clock and the save stay
    // untouched.
    g.Run(0.9f);
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade in"}));
    EXPECT_EQ(data.day, 3);

    g.Run(0.2f);
    EXPECT_FALSE(first) << "the scene was loaded again";
    EXPECT_EQ(data.day, 3 + c.days_added);
    EXPECT_NEAR(data.day_time, 6, 0.001f) << "set to the start hour, then one frame of the new scene";
    // Read from the file, because the record in memory has already been through the new scene's
    // first frame, which clears new_day. The save is made before the scene is loaded again, so
    // loading it later would still begin the day.
    const auto saved = SaveSystem::LoadFile<PlayerData>("player");
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->day, 3 + c.days_added);
    EXPECT_FLOAT_EQ(saved->day_time, 6);
    EXPECT_TRUE(saved->new_day) << "the save holds the day still to begin";
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade in", std::string("onSkipTime ") + c.skipped,
                                                   "beforeSave player", "fade shown at once", "fade out", "onNewDay"}));
    EXPECT_FALSE(PlayerData::Get()->new_day);
}

// From 23.0 the start hour 6 lies beyond midnight: 24 - 23 + 6 = 7 hours and one more day. From
// 3.0 it is 6 - 3 = 3 hours on the same day, and from 6.0 nothing is skipped and the day stays.
INSTANTIATE_TEST_SUITE_P(All, TheGameNextDay,
                         ::testing::Values(NextDayCase{23.0f, 1, "7.00"}, NextDayCase{3.0f, 0, "3.00"},
                                           NextDayCase{6.0f, 0, "0.00"}));

TEST(TheGameTravel, SceneTravelFadesRecordsTheEntryAndPlacesPlayersAtTheExitZone) {
    GameWorld g;
    fixtures::FakePlayerCharacter player(0, {1, 0, 1});
    fixtures::FakeCamera camera;
    // A zone with another index, so that a controller taking the first zone it finds would put the
    // player in the wrong place.
    fixtures::FakeExitZone other(1, {-5, 0, 0}, {0, 0, 0});
    fixtures::FakeExitZone gate(2, {10, 0, 0}, {3, 0, 0});
    TheGame& game = g.Start("Meadow");
    g.journal.clear();
    platform::LogCapture log;

    // An unknown scene is logged and starts no fade, so the valid request that follows is not
    // ignored.
    game.TransitionToScene("Moon", 2);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Scene don't exist: Moon"));
    EXPECT_FALSE(game.scene_transition);

    game.TransitionToScene("Village", 2);
    game.TransitionToScene("Meadow", 1);   // ignored during the fade
    g.Run(0.9f);
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade in"}));
    g.Run(0.2f);
    g.Run(0.02f);
    EXPECT_EQ(g.world.activeSceneName(), "Village");
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade in", "beforeChangeScene Village", "fade shown at once", "fade out"}));
    EXPECT_EQ(g.Data().current_scene, "Village");
    EXPECT_EQ(g.Data().current_entry_index, 2);
    // The zone's position (10, 0, 0) plus its offset (3, 0, 0). The record and the camera get the
    // same place.
    EXPECT_EQ(player.position, Vector3(13, 0, 0));
    EXPECT_NEAR((player.rotation * Vector3::forward - Vector3::right).magnitude(), 0, 1e-5f) << "looks along the offset";
    EXPECT_EQ(Vector3(g.Data().GetPlayerCharacter(0)->position), Vector3(13, 0, 0));
    ASSERT_FALSE(camera.moves.empty());
    EXPECT_EQ(camera.moves.back(), Vector3(13, 0, 0));
    EXPECT_FALSE(PlayerData::HasSave("player")) << "travel saves nothing";
}

TEST(TheGameTravel, EntryZeroLeavesThePlayersWhereTheSceneHasThem) {
    GameWorld g;
    fixtures::FakePlayerCharacter player(0, {1, 0, 1});
    // A zone with index 0 exists and still is not used: with entry 0 the players keep their places
    // and the record takes these over.
    fixtures::FakeExitZone zone(0, {10, 0, 0}, {3, 0, 0});
    g.Start("Meadow");
    TheGame::GoToScene("Village", 0);
    g.Run(0.04f);
    EXPECT_EQ(g.world.activeSceneName(), "Village");
    EXPECT_EQ(player.position, Vector3(1, 0, 1));
    EXPECT_EQ(Vector3(g.Data().GetPlayerCharacter(0)->position), Vector3(1, 0, 1));

    TheGame::GoToScene("", 0);   // nothing for an empty name
    g.Run(0.04f);
    EXPECT_EQ(g.world.activeSceneName(), "Village");
}

// The registered steps re-create saved objects around the players' and pets' placement.
TEST(TheGameFirstFrame, ReCreationStepsRunInOrderAroundThePlayersAndPets) {
    GameWorld g;
    fixtures::FakePlayerCharacter player(0, {0, 0, 0});
    std::vector<std::string> steps;
    // Builds a step that notes what is already in place when it runs: "placed" once the player
    // stands at the saved x of 4, "pet" once the pet has a record in this scene. The kind is
    // captured by value, because the step runs after this call has returned.
    auto step = [&](const std::string& kind) {
        return [&steps, &player, kind](const WorldRestore::Context& c) {
            const auto pet = c.data.GetSceneObject("dog");
            steps.push_back(kind + " in " + c.parent.name + " of " + c.scene + (player.position.x == 4 ? " placed" : "") +
                            (pet && pet->scene == c.scene ? " pet" : ""));
        };
    };
    WorldRestore::Add("items", RestoreOrder::DroppedItems, step("items"));
    WorldRestore::Add("characters", RestoreOrder::Characters, step("characters"));
    WorldRestore::Add("constructions", RestoreOrder::Constructions, step("constructions"));
    // 250 falls after the placement of the players and before that of the pets, as its entry with
    // "placed" but without "pet" shows.
    WorldRestore::Add("late", static_cast<RestoreOrder>(250), step("late"));
    // Items are registered first and yet run last: the order value decides, not the order of
    // registration.
    WorldRestore::Add("items", RestoreOrder::DroppedItems, step("items again"));   // replaces

    PlayerData* data = PlayerData::NewGame("player");
    data->current_scene = "Meadow";
    // With -1 the player goes to the saved position and not to an exit zone. The play time and the
    // cleared new_day below make this a game in progress, so neither onStartNewGame nor onNewDay
    // is raised.
    data->current_entry_index = -1;
    data->play_time = 30;
    data->new_day = false;
    data->GetPlayerCharacter(0)->position = Vector3(4, 0, 0);
    data->GetPlayerCharacter(0)->AddPet("dog", "dog");
    g.Start("Meadow");

    EXPECT_EQ(steps, (std::vector<std::string>{"constructions in SaveFileSpawns of Meadow",
                                               "late in SaveFileSpawns of Meadow placed",
                                               "characters in SaveFileSpawns of Meadow placed pet",
                                               "items again in SaveFileSpawns of Meadow placed pet"}));
    const auto pet = g.Data().GetSceneObject("dog");
    ASSERT_NE(pet, nullptr);
    // The pet is put at a distance of 1 from its owner and at the same height.
    EXPECT_NEAR(Vector3::Distance(pet->pos, Vector3(4, 0, 0)), 1, 1e-5f);
    EXPECT_FLOAT_EQ(pet->pos.y, 0);
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade shown at once", "fade out"})) << "a saved game is no new day";
}

TEST(TheGameFirstFrame, ANewGameStartsItsFirstDayAtTheStartHour) {
    GameWorld g;
    g.settings->start_day_time = 7.5f;
    g.Start("Meadow");
    EXPECT_EQ(g.journal, (std::vector<std::string>{"fade shown at once", "fade out", "onStartNewGame", "onNewDay"}));
    EXPECT_NEAR(g.Data().day_time, 7.5f, 0.001f);
    EXPECT_FLOAT_EQ(g.Data().play_time, 0.01f + 0.02f);
    EXPECT_EQ(g.Data().current_scene, "Meadow");
}

// Runs the given change of game or scene in its first frame update, before the game controller's.
class EarlyCaller : public platform::Behaviour {
public:
    std::function<void()> call;
    int ExecutionOrder() const override { return -10; }
    void Update() override {
        // The exchange empties the call before running it, so the change is asked for once
        // although Update runs in each frame.
        if (call) std::exchange(call, nullptr)();
    }
};

// A new game, a load or a scene change asked for between frames or by an object that updates
// before the controller: the leaving controller runs no further frame against the data, so the
// next scene's first frame is the first that counts.
struct LeaveCase {
    const char* name;
    bool from_early_object;
    const char* change;   // "new game", "load" or "travel"
    friend void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }
};

class TheGameLeaving : public ::testing::TestWithParam<LeaveCase> {};

TEST_P(TheGameLeaving, TheLeavingControllerRunsNoFurtherFrame) {
    const LeaveCase& c = GetParam();
    GameWorld g;
    // The end of the night lies between 2 and 8, so a fresh record's hour (6) would end it.
    g.settings->start_day_time = 8;
    g.settings->end_day_time = 2;
    TheGame& game = g.Start("Village");
    platform::Ref<TheGame> leaving(game);
    PlayerData& data = g.Data();
    data.play_time = 50;
    data.day_time = 10;
    ASSERT_TRUE(game.Save("slot"));
    // The save holds 50 and the record now 70, so the play time tells later which record is in
    // use: 50.02 after the load and 70.02 after travel, each with one frame of 0.02 s added. A
    // further frame by the leaving controller would make that 50.04 or 70.04.
    data.play_time = 70;
    g.journal.clear();

    const std::string change = c.change;
    const std::function<void()> act = [change] {
        if (change == "new game") {
            EXPECT_TRUE(TheGame::NewGame("fresh", "Meadow"));
        } else if (change == "load") {
            EXPECT_TRUE(TheGame::Load("slot"));
        } else {
            TheGame::GoToScene("Meadow", 0);
        }
    };
    if (c.from_early_object) {
        g.world.CreateObject("Early").AddComponent<EarlyCaller>().call = act;
    } else {
        // Asked for between frames, the change still leaves the old scene one frame to finish, and
        // its controller must sit that frame out.
        act();
    }
    g.world.Step(0.02f);   // the frame of the change: the scene is replaced at its end
    EXPECT_FALSE(leaving);
    g.world.Step(0.02f);   // the next scene's first frame
    const std::string next = change == "load" ? "Village" : "Meadow";   // the save was made in Village
    EXPECT_EQ(g.world.activeSceneName(), next);
    EXPECT_FALSE(g.Game().scene_transition) << "no day routine started";

    std::vector<std::string> expected;
    if (change == "new game") {
        expected = {"afterNewGame", "fade shown at once", "fade out", "onStartNewGame", "onNewDay"};
        EXPECT_FLOAT_EQ(g.Data().play_time, 0.01f + 0.02f);
        EXPECT_NEAR(g.Data().day_time, 8, 0.001f) << "the start hour";
    } else if (change == "load") {
        expected = {"afterLoad", "fade shown at once", "fade out"};
        EXPECT_FLOAT_EQ(g.Data().play_time, 50.02f);
    } else {
        expected = {"beforeChangeScene Meadow", "fade shown at once", "fade out"};
        EXPECT_FLOAT_EQ(g.Data().play_time, 70.02f);
    }
    EXPECT_EQ(g.journal, expected);
    // Longer than the fade, so a day routine started by the wrong frame would have reached its
    // save and its reload by now.
    g.Run(1.5f);
    EXPECT_EQ(g.world.activeSceneName(), next);
    EXPECT_EQ(g.journal, expected) << "nothing more in the next second and a half";
}

INSTANTIATE_TEST_SUITE_P(All, TheGameLeaving,
                         ::testing::Values(LeaveCase{"NewGameBetweenFrames", false, "new game"},
                                           LeaveCase{"NewGameFromAnEarlierObject", true, "new game"},
                                           LeaveCase{"LoadBetweenFrames", false, "load"},
                                           LeaveCase{"LoadFromAnEarlierObject", true, "load"},
                                           LeaveCase{"TravelBetweenFrames", false, "travel"},
                                           LeaveCase{"TravelFromAnEarlierObject", true, "travel"}));

}  // namespace
}  // namespace Tillora

/*
 * Saves, loads and deletes games through files in a test folder and checks the record in memory,
 * the files, the remembered last save and the journal. A load replaces the record at once but the
 * scene only in the following frames, so the tests run a few frames before they look at the world.
 * Refused or failed calls return false and leave the running game as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/log/LogCapture.h"
#include "platform/storage/StoredSettings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/tillora/fixtures/FakePlayerCharacter.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {
namespace {

using fixtures::GameWorld;
using fixtures::SaveFolder;
using platform::Vector3;

TEST(TheGameSave, NewGameSaveAndLoadRestoreClockSceneAndPlayersThroughTheFile) {
    GameWorld g;
    fixtures::FakePlayerCharacter player(0, {1, 0, 1});
    fixtures::FakeCamera camera;
    g.Start("Village");

    ASSERT_TRUE(TheGame::NewGame("slot", "Meadow"));
    // Long enough for the frame that ends with the scene change and for the new scene's first
    // frame, which begins the day.
    g.Run(0.04f);
    EXPECT_EQ(g.world.activeSceneName(), "Meadow");
    EXPECT_EQ(PlayerData::FileLoaded(), "slot");
    EXPECT_EQ(g.journal.back(), "onNewDay");

    PlayerData& played = g.Data();
    played.day = 3;
    played.day_time = 10.5f;
    player.position = {5, 0, 7};
    g.journal.clear();
    // Save also takes over the live player's position, which is how (5, 0, 7) reaches the file.
    ASSERT_TRUE(g.Game().Save());
    EXPECT_EQ(g.journal, (std::vector<std::string>{"beforeSave slot"}));
    EXPECT_TRUE(PlayerData::HasSave("slot"));
    EXPECT_EQ(SaveSystem::GetLastSave(), "slot");

    // Play on elsewhere, then go back to the save.
    TheGame::GoToScene("Village", 0);
    g.Run(0.04f);
    played.day = 5;
    played.day_time = 20;
    player.position = {0, 0, 0};
    g.journal.clear();

    ASSERT_TRUE(TheGame::Load("slot"));
    EXPECT_EQ(g.journal, (std::vector<std::string>{"afterLoad"}));
    EXPECT_NE(PlayerData::Get(), &played) << "the data was read from the file";
    g.Run(0.04f);
    EXPECT_EQ(g.world.activeSceneName(), "Meadow");
    EXPECT_EQ(g.Data().day, 3);
    // The frames since the load have moved the clock on, by at most 0.04 * 24 / 3600 = 0.00027
    // hours.
    EXPECT_NEAR(g.Data().day_time, 10.5f, 0.001f);
    EXPECT_EQ(player.position, Vector3(5, 0, 7));
    EXPECT_EQ(camera.moves.back(), Vector3(5, 0, 7));
    // There is no onNewDay here, because the saved day had already begun when the save was made.
    EXPECT_EQ(g.journal, (std::vector<std::string>{"afterLoad", "fade shown at once", "fade out"}));
}

TEST(TheGameSave, AFailedSaveLeavesTheGameTheFileAndTheLastSaveAsTheyWere) {
    GameWorld g;
    fixtures::FakePlayerCharacter player(0, {1, 0, 1});
    TheGame& game = g.Start("Meadow");
    ASSERT_TRUE(game.Save());
    const auto before = SaveFolder::Read(g.folder / "player.tillora");
    // The save above has just been remembered as the last one. A different value makes it visible
    // if a failed save writes its name here.
    platform::StoredSettings::SetString("last_save_tillora", "older");

    PlayerData& data = g.Data();
    data.current_entry_index = 3;
    // 200 notes of 50 characters add 10,000 characters, far more than the 100 bytes the limit
    // below leaves above the old file size.
    for (int i = 0; i < 200; ++i) data.SetCustomString("note_" + std::to_string(i), std::string(50, 'x'));
    player.position = {9, 9, 9};
    platform::LogCapture log;
    {
        platform::testing::FileSizeLimit limit(before.size() + 100);
        EXPECT_FALSE(game.Save());
        EXPECT_FALSE(game.Save("other"));
    }
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error Saving Data "));
    EXPECT_EQ(SaveFolder::Read(g.folder / "player.tillora"), before);
    EXPECT_FALSE(PlayerData::HasSave("other"));
    EXPECT_EQ(SaveSystem::GetLastSave(), "older");
    EXPECT_EQ(PlayerData::Get(), &data);
    EXPECT_EQ(PlayerData::FileLoaded(), "player");
    EXPECT_EQ(data.filename, "player");
    EXPECT_EQ(data.current_entry_index, 3);
    // The live player stands at (9, 9, 9), but a failed save must leave the position recorded
    // earlier.
    EXPECT_EQ(Vector3(data.GetPlayerCharacter(0)->position), Vector3(1, 0, 1));

    g.journal.clear();
    // A name that is not UTF-8 could not be kept as the last save: refused like the others.
    for (const char* refused : {"", "  ", "a.b", "../up", "farm\xFF"}) EXPECT_FALSE(game.Save(refused)) << refused;
    EXPECT_TRUE(g.journal.empty()) << "a refused name raises nothing";
    EXPECT_FALSE(SaveFolder::Exists(g.folder / "farm\xFF.tillora"));
    EXPECT_EQ(SaveSystem::GetLastSave(), "older");
}

TEST(TheGameSave, ALoadWithoutAReadableSaveIsRefusedAndTheGameGoesOn) {
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    // The reference turns empty when its object is destroyed, so finding it still set after some
    // frames shows that the scene was not replaced.
    platform::Ref<TheGame> controller(game);
    PlayerData& data = g.Data();
    data.day = 9;
    // A file that exists but cannot be read as a save, as opposed to the missing name and the
    // refused names tried below.
    SaveFolder::Write(g.folder / "broken.tillora", {1, 2, 3});
    g.journal.clear();

    platform::LogCapture log;
    for (const char* name : {"nobody", "broken", "../up", ""}) EXPECT_FALSE(TheGame::Load(name)) << name;
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error Loading Data "));
    EXPECT_FALSE(TheGame::NewGame("a.b", "Meadow"));
    g.Run(0.1f);
    EXPECT_TRUE(controller) << "no scene was loaded";
    EXPECT_EQ(PlayerData::Get(), &data);
    EXPECT_EQ(data.day, 9);
    EXPECT_EQ(PlayerData::FileLoaded(), "player");
    EXPECT_TRUE(g.journal.empty());
}

TEST(TheGameSave, DeleteGameRemovesTheFile) {
    GameWorld g;
    TheGame& game = g.Start("Meadow");
    ASSERT_TRUE(game.Save("spare"));
    TheGame::DeleteGame("spare");
    EXPECT_FALSE(PlayerData::HasSave("spare"));
}

}  // namespace
}  // namespace Tillora

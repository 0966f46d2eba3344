#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/log/LogCapture.h"
#include "platform/storage/PersistentData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "talemoot/tillora/TalemootWrap.h"
#include "tests/talemoot/tillora/fixtures/BridgeScene.h"
#include "tillora/core/save/PlayerCharacterData.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Talemoot {
namespace {

namespace fs = std::filesystem;

fs::path SaveFile(const std::string& name) { return fs::path(platform::PersistentData::Path()) / name; }

struct Saves : fixtures::BridgeScene {
    int& Gold() const { return Player().Data()->gold; }
    int Mood() const { return NarrativeData::Get()->GetCustomInt("mood"); }
    void SetProgress(int gold, int mood) const {
        Gold() = gold;
        NarrativeData::Get()->SetCustomInt("mood", mood);
    }
};

TEST(TalemootWrapSave, TheScenesSaveIsTheGamesOwnName) {
    Saves scene;
    ASSERT_NE(NarrativeData::Get(), nullptr);
    EXPECT_EQ(NarrativeData::FileLoaded(), Tillora::PlayerData::Get()->filename);
}

TEST(TalemootWrapSave, SavingWritesBothFilesAndLoadingRestoresBoth) {
    Saves scene;
    scene.SetProgress(30, 4);
    ASSERT_TRUE(scene.Game().Save("meadow"));
    EXPECT_TRUE(fs::is_regular_file(SaveFile("meadow.tillora")));
    EXPECT_TRUE(fs::is_regular_file(SaveFile("meadow.tm")));
    EXPECT_EQ(NarrativeData::FileLoaded(), "meadow");

    scene.SetProgress(1, 9);
    ASSERT_TRUE(Tillora::TheGame::Load("meadow"));
    EXPECT_EQ(Tillora::PlayerData::Get()->GetPlayerCharacter(0)->gold, 30);
    EXPECT_EQ(NarrativeData::FileLoaded(), "meadow");
    EXPECT_EQ(scene.Mood(), 4);
}

// The save hook is the game controller's own: a save that no bridge of the scene asked for (the
// next day's, a pause panel's) writes the narrative file all the same.
TEST(TalemootWrapSave, EverySaveOfTheGameWritesTheNarrativeBesideIt) {
    Saves scene;
    scene.Object("Bridge").SetActive(false);
    scene.Game().beforeSave.RemoveAllListeners();
    ASSERT_TRUE(scene.Game().Save("dusk"));
    EXPECT_TRUE(fs::is_regular_file(SaveFile("dusk.tm")));
}

// A narrative record that cannot be written refuses the game save too: no game file is left
// without its narrative.
TEST(TalemootWrapSave, ANarrativeFileThatCannotBeWrittenRefusesTheGameSave) {
    Saves scene;
    fs::create_directories(SaveFile("attic.tm"));
    platform::LogCapture log;
    EXPECT_FALSE(scene.Game().Save("attic"));
    EXPECT_FALSE(fs::exists(SaveFile("attic.tillora")));
    EXPECT_TRUE(log.Contains("Error Saving Data"));
}

// A refused load says why and leaves the game and the narrative as they were.
TEST(TalemootWrapSave, ALoadWithoutAReadableNarrativeFileChangesNeither) {
    struct Case { const char* name; const char* damage; const char* why; };
    for (const Case c : {Case{"missing", nullptr, "is missing"}, Case{"damaged", "not a narrative record", "cannot be read"}}) {
        Saves scene;
        scene.SetProgress(30, 4);
        ASSERT_TRUE(scene.Game().Save(c.name));
        fs::remove(SaveFile(std::string(c.name) + ".tm"));
        if (c.damage) std::ofstream(SaveFile(std::string(c.name) + ".tm")) << c.damage;
        scene.SetProgress(1, 9);
        const NarrativeData* record = NarrativeData::Get();

        platform::LogCapture log;
        EXPECT_FALSE(Tillora::TheGame::Load(c.name)) << c.name;
        EXPECT_TRUE(log.Contains(std::string(c.name) + ".tm\" " + c.why)) << c.name;
        EXPECT_EQ(scene.Gold(), 1) << c.name;
        EXPECT_EQ(NarrativeData::Get(), record) << c.name;
        EXPECT_EQ(scene.Mood(), 9) << c.name;
    }
}

TEST(TalemootWrapSave, ANewGameRenewsTheNarrativeUnderTheGamesName) {
    Saves scene;
    scene.SetProgress(30, 4);
    ASSERT_TRUE(Tillora::TheGame::NewGame("spring", "NarrativeFarm"));
    EXPECT_EQ(NarrativeData::FileLoaded(), "spring");
    EXPECT_EQ(scene.Mood(), 0);
    EXPECT_FALSE(fs::exists(SaveFile("spring.tm"))) << "a new record is written by the next save only";
}

// The manager loads the narrative's own last save at its creation; the scene's game save then
// takes its place, so that no save's progress is copied under another save's name.
TEST(TalemootWrapSave, ARecordOfAnotherNameGivesWayToTheGameSaves) {
    Saves scene;
    NarrativeData::NewGame("elsewhere");
    NarrativeData::Get()->SetCustomInt("mood", 7);
    TalemootWrap::LoadTM();
    EXPECT_EQ(NarrativeData::FileLoaded(), Tillora::PlayerData::Get()->filename);
    EXPECT_EQ(scene.Mood(), 0);
}

// Both frameworks judge save names by the one rule; their last-save defaults differ on purpose.
TEST(TalemootWrapSave, BothFrameworksShareTheNameRuleAndKeepTheirLastSaveDefaults) {
    for (const char* name : {"player", "my save", "", "a.b", "../x", "a/b", "caf\xc3\xa9", "bad\xff"})
        EXPECT_EQ(SaveSystem::IsValidFilename(name), Tillora::SaveSystem::IsValidFilename(name)) << name;
    Saves scene;
    EXPECT_EQ(NarrativeData::GetLastSave(), "player");
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
}

}  // namespace
}  // namespace Talemoot

/*
 * Tests save files on disk: which names are accepted, which files are listed, how the last save is
 * remembered and what happens when a write or read fails. The tests work on real files in a test
 * folder and compare return values, folder contents and captured log lines. SaveSystem handles a
 * file for a given name and record, while NarrativeData's static calls also set the current
 * record, so failure tests look at both. Several of the bad inputs are made from one good fixture
 * by patching, cutting or fuzzing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/storage/StoredSettings.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/StreamDamage.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"
#include "tests/talemoot/narrative/fixtures/SampleNarrative.h"

namespace Talemoot {
namespace {

using fixtures::NarrativeFixturePath;
using fixtures::NarrativeFolder;

std::vector<uint8_t> Fixture() { return NarrativeFolder::ReadBytes(NarrativeFixturePath("narrative_full.tm")); }

// Replaces every occurrence of a text of the stream by another of the same length.
std::vector<uint8_t> Patched(std::vector<uint8_t> bytes, const std::string& from, const std::string& to) {
    // Equal lengths keep all other bytes in place, so a refusal comes from the changed name and
    // not from a shifted stream.
    EXPECT_EQ(from.size(), to.size());
    int found = 0;
    for (auto at = bytes.begin(); (at = std::search(at, bytes.end(), from.begin(), from.end())) != bytes.end(); ++found) {
        // Copy returns the position just after the new text, so the search moves on and cannot
        // find the same place twice.
        at = std::copy(to.begin(), to.end(), at);
    }
    // Without a match the bytes would still be the good file, and the case would test nothing.
    EXPECT_GT(found, 0) << from;
    return bytes;
}

class NarrativeSaveSystemTest : public ::testing::Test {
protected:
    NarrativeFolder folder;

    static bool Save(const std::string& name, int gates) {
        // The record is called "x" whatever the file is called, and the gates value is what a test
        // reads back.
        NarrativeData data("x");
        data.SetCustomInt("gates", gates);
        return SaveSystem::SaveFile(name, data);
    }
};

// Every entry point applies the name rule, delete included: nothing is written, read, found,
// deleted, listed or remembered for a refused name, even when a file of that spelling exists.
TEST_F(NarrativeSaveSystemTest, RefusedNameIsANoOpAtEveryEntryPoint) {
    std::filesystem::create_directories(folder / "sub");
    // This folder must exist for "inner/../outside" to resolve. The copy made through that path
    // lands in the test folder itself as outside.tm, which is why "outside" appears in the listing
    // at the end.
    std::filesystem::create_directories(folder / "inner");
    ASSERT_TRUE(Save("victim", 1));
    std::filesystem::copy_file(folder / "victim.tm", folder / "a.b.tm");
    std::filesystem::copy_file(folder / "victim.tm", folder / "sub/x.tm");
    std::filesystem::copy_file(folder / "victim.tm", folder / "inner/../outside.tm");
    // This folder lies beside the test folder, where the name starting with "../" would lead. It
    // is not inside the test folder, so the test removes it itself.
    const std::string outside_folder = folder.Path() + "-outside";
    std::filesystem::create_directories(outside_folder);
    NarrativeFolder::WriteBytes(outside_folder + "/victim.tm", {1, 2, 3});

    // The last name needs its explicit length of 7, three letters, the zero byte and three more,
    // because a string built from the plain literal would end at "vic".
    const std::string names[] = {"a.b", "sub/x", "inner/../outside", "../" + std::filesystem::path(outside_folder).filename().string() + "/victim",
                                 "", "  ", std::string("vic\0tim", 7)};
    for (const std::string& name : names) {
        EXPECT_FALSE(SaveSystem::IsValidFilename(name)) << name;
        EXPECT_FALSE(Save(name, 2)) << name;
        EXPECT_FALSE(SaveSystem::DoesFileExist(name)) << name;
        EXPECT_EQ(SaveSystem::LoadFile<NarrativeData>(name), nullptr) << name;
        EXPECT_FALSE(SaveSystem::DeleteFile(name)) << name;
        // The result of this call shows only after the loop, where the planted files must still
        // exist.
        NarrativeData::Delete(name);
        EXPECT_EQ(NarrativeData::Load(name), nullptr) << name;
        SaveSystem::SetLastSave(name);
        // Still empty although "victim" was saved above, so SaveFile alone does not set the last
        // save.
        EXPECT_EQ(SaveSystem::GetLastSave(), "") << name;
    }
    for (const std::string& kept : {folder / "a.b.tm", folder / "sub/x.tm", folder / "outside.tm", outside_folder + "/victim.tm"}) {
        EXPECT_TRUE(std::filesystem::exists(kept)) << kept;
    }
    // "a.b" is left out because of its dot, and "x" because the listing does not go into
    // subfolders.
    EXPECT_EQ(SaveSystem::GetAllSave(), (std::vector<std::string>{"outside", "victim"}));
    std::filesystem::remove_all(outside_folder);
}

TEST_F(NarrativeSaveSystemTest, SavedFileIsNamedAfterTheSaveAndDeletedByName) {
    ASSERT_TRUE(Save("farm one", 12));
    EXPECT_EQ(SaveSystem::GetFilePath("farm one"), folder / "farm one.tm");
    auto read = SaveSystem::LoadFile<NarrativeData>("farm one");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCustomInt("gates"), 12);
    EXPECT_TRUE(SaveSystem::DeleteFile("farm one"));
    EXPECT_FALSE(SaveSystem::DoesFileExist("farm one"));
    // The result tells whether a file was deleted, so the second call gives false.
    EXPECT_FALSE(SaveSystem::DeleteFile("farm one"));
}

// Only ".tm" files whose name is itself a save name: a foreign "a.b.tm" is not offered as "a"
// (which would load another file).
TEST_F(NarrativeSaveSystemTest, ListingShowsTheSavesOfTheFolder) {
    ASSERT_TRUE(Save("b", 1));
    ASSERT_TRUE(Save("a", 1));
    // These miss for different reasons: another ending, a dot inside the name, no name before the
    // ending, or ".tm" somewhere other than at the end.
    for (const char* other : {"c.tillora", "a.b.tm", "lost.old.tm", ".tm", "a.tm.bak", "notes.txt"}) {
        NarrativeFolder::WriteBytes(folder / other, {1});
    }
    // The name would pass, so this entry must be left out for being a folder.
    std::filesystem::create_directories(folder / "folder.tm");
    // Saved as "b" and then "a", but expected in order of name.
    EXPECT_EQ(SaveSystem::GetAllSave(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(NarrativeSaveSystemTest, LastSaveIsKeptInTheStoredSettings) {
    SaveSystem::SetLastSave("farm");
    // The refused name must leave the earlier "farm" in place and not clear it.
    SaveSystem::SetLastSave("farm.old");
    platform::StoredSettings::Reload();
    EXPECT_EQ(platform::StoredSettings::GetString("last_save_tm"), "farm");
    platform::StoredSettings::SetString("last_save_tm", "../elsewhere");   // edited by hand
    // The name rule is applied on reading as well, so the stored text comes back as an empty
    // string, and NarrativeData then falls back to "player".
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
    EXPECT_EQ(NarrativeData::GetLastSave(), "player");
}

// The old file is replaced only once the new stream is whole on disk: a write that fails (here a
// full disk) keeps the previous save, leaves no temporary file, remembers no last save, and the
// record in memory stays current and unchanged.
TEST_F(NarrativeSaveSystemTest, SaveThatCannotBeWrittenKeepsThePreviousFile) {
    auto first = std::make_shared<NarrativeData>("farm");
    first->SetCustomInt("gates", 3);
    ASSERT_TRUE(NarrativeData::Save("farm", first));
    // Replaces what the first save remembered with a different name, so a failed save that still
    // set the last save would show.
    platform::StoredSettings::SetString("last_save_tm", "older");
    const auto before = NarrativeFolder::ReadBytes(folder / "farm.tm");

    auto second = std::make_shared<NarrativeData>("farm");
    // Each line has at least 56 characters, so the 200 messages hold at least 11,200 and the new
    // stream runs well past the limit set below.
    for (int i = 0; i < 200; ++i) second->AddToHistory({"npc", "Npc", "line " + std::to_string(i) + std::string(50, 'x')});
    platform::LogCapture log;
    bool saved;
    {
        // The old size plus 100 lets the write begin and then fail partway. The block ends the
        // limit before the checks that follow.
        platform::testing::FileSizeLimit limit(before.size() + 100);
        saved = NarrativeData::Save("farm", second);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Error Saving Data "));
    EXPECT_EQ(NarrativeFolder::ReadBytes(folder / "farm.tm"), before);
    EXPECT_EQ(SaveSystem::GetLastSave(), "older");
    EXPECT_EQ(NarrativeData::Get(), second.get());
    EXPECT_EQ(second->dialogue_history.size(), 200u);
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) entries.push_back(e.path().filename());
    EXPECT_EQ(entries.size(), 2u) << "only the save and the settings";

    // Unloading first makes Load go to the file, and gates being 3 shows that it is the first
    // record.
    NarrativeData::Unload();
    EXPECT_EQ(NarrativeData::Load("farm")->GetCustomInt("gates"), 3);
}

struct ForeignFile {
    const char* name;
    std::vector<uint8_t> bytes;
    // Shows the case by name, since GoogleTest would otherwise print the whole byte vector.
    friend void PrintTo(const ForeignFile& f, std::ostream* os) { *os << f.name; }
};

// GoogleTest calls this while registering the tests, before any test folder exists, so it may use
// only files from the source tree.
std::vector<ForeignFile> ForeignFiles() {
    const auto good = Fixture();
    std::vector<uint8_t> cut(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    // The patched cases change one letter of a class name throughout an otherwise good stream, so
    // only the name can cause the refusal.
    return {
        {"GameSave", NarrativeFolder::ReadBytes(std::string(FARM_SOURCE_DIR) + "/tests/tillora/core/fixtures/player_full.tillora")},
        {"UnknownEntryClass", Patched(good, "Talemoot.DialogueMessageData", "Talemoot.DialogueMessageDatb")},
        {"UnknownRootClass", Patched(good, "Talemoot.NarrativeData", "Talemoot.NarrativeDatb")},
        {"SystemClassInATable", Patched(good, "System.Collections.Generic.GenericEqualityComparer",
                                        "System.Collections.Generic.GenericEqualityCompares")},
        {"CutInHalf", cut},
        {"Empty", {}},
        {"NotAStream", {'h', 'e', 'l', 'l', 'o'}},
    };
}

class ForeignFileTest : public ::testing::TestWithParam<ForeignFile> {
protected:
    NarrativeFolder folder;
};

// The reader builds only the narrative classes and the list and table shapes they use; anything
// else is refused with "Error Loading Data ...", and the record then starts afresh.
TEST_P(ForeignFileTest, IsRefusedAndLoggedAndAutoLoadStartsAfresh) {
    NarrativeFolder::WriteBytes(folder / "farm.tm", GetParam().bytes);
    platform::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile<NarrativeData>("farm"), nullptr);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info, "Error Loading Data \"" + folder / "farm.tm" + "\": "));
    // The bad file is still in place, so AutoLoad meets the same refusal and must carry on with an
    // empty record named after the file.
    NarrativeData* fresh = NarrativeData::AutoLoad("farm");
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->dialogue_history.empty());
    EXPECT_EQ(fresh->filename, "farm");
}

// The case name becomes part of the test name, so it may hold only letters, digits and underscores
// and must be unique.
INSTANTIATE_TEST_SUITE_P(Narrative, ForeignFileTest, ::testing::ValuesIn(ForeignFiles()),
                         [](const ::testing::TestParamInfo<ForeignFile>& info) { return std::string(info.param.name); });

TEST(NarrativeStreamFuzz, DamagedFixtureFailsWithAnErrorValue) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 rng(20240306);
    platform::testing::FuzzTally tally;
    platform::testing::FuzzRead<NarrativeData>(Fixture(), rng, tally);
    // A fatal assertion inside FuzzRead leaves only that function, so without this check the test
    // would go on with an unfinished tally.
    if (HasFatalFailure()) return;
    // Some damage can leave a readable stream, for example a changed letter in a message, so
    // accepted runs are allowed as long as not all are.
    EXPECT_LT(tally.accepted, tally.runs);
}

TEST_F(NarrativeSaveSystemTest, AFolderWhereTheFileBelongsIsLoggedAndTheRecordStartsAfresh) {
    // Writing a file below "story.tm" makes that path a folder.
    NarrativeFolder::Write(folder / "story.tm/inside.txt", "x");
    platform::LogCapture log;
    NarrativeData* fresh = NarrativeData::AutoLoad("story");
    EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                             "Error Loading Data \"" + folder / "story.tm" + "\": a folder stands where the save file belongs"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->filename, "story");
    // The folder and its contents must survive, so nothing may be cleared away to make room for
    // the save.
    EXPECT_TRUE(NarrativeFolder::Exists(folder / "story.tm/inside.txt"));
}

TEST_F(NarrativeSaveSystemTest, LoadOfAMissingFileLogsNothing) {
    platform::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile<NarrativeData>("nobody"), nullptr);
    EXPECT_EQ(NarrativeData::Load("nobody"), nullptr);
    // A missing file is an ordinary answer of null, unlike a file that exists but cannot be read,
    // which is logged.
    EXPECT_EQ(log.Count(), 0);
}

}  // namespace
}  // namespace Talemoot

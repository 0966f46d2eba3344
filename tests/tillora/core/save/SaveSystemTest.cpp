/*
 * Checks how SaveSystem maps save names to files: which names it accepts, what it lists, deletes
 * and remembers, and what it leaves behind when a write fails. The name rule is tested first by
 * itself and then through each entry point, with real files in place so that a refusal cannot be
 * mistaken for a missing file. The tests work in a SaveFolder, and the last save is kept in the
 * stored settings, which one test edits directly to imitate a changed value.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/storage/StoredSettings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/core/save/SaveSystem.h"

namespace Tillora {
namespace {

using fixtures::SaveFolder;

struct NameCase {
    std::string name;
    bool valid;
};

TEST(SaveSystemNameTest, AcceptsOnlyTextThatIsNotBlankAndHoldsNoDotSlashOrNul) {
    // Two literals are spelled with care. The NUL case passes its length of 7, since a plain
    // literal would end at the NUL and leave "pla", a valid name. "\x80" is kept apart from "farm"
    // because a hex escape takes in every hex digit after it, and "f" and "a" are such digits.
    const NameCase cases[] = {
        {"player", true},
        {"farm 2 day 14", true},
        {"Gr\u00FC\u00DFe", true},
        {" padded ", true},
        {"", false},
        {" ", false},
        {"\t\n ", false},
        {"\u00A0\u3000", false},   // Unicode spaces only
        {"player.old", false},
        {".hidden", false},
        {"..", false},
        {"saves/player", false},
        {"/", false},
        {std::string("pla\0yer", 7), false},
        // Not UTF-8: the stored settings could not keep it as the last save.
        {"farm\xFF", false},
        {"\xC3", false},                    // cut short
        {"\xC3(", false},                   // no continuation byte
        {"\x80" "farm", false},             // a stray continuation byte
        {"\xC0\xAF", false},                // an overlong "/"
        {"\xE0\x80\xAF", false},
        {"\xED\xA0\x80", false},            // a surrogate
        {"\xF4\x90\x80\x80", false},        // beyond U+10FFFF
        {"\xF0\x9F\x90\x91 flock", true},   // U+1F411
        {"\xEF\xBF\xBD", true},            // U+FFFD itself
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(SaveSystem::IsValidFilename(c.name), c.valid) << "'" << c.name << "'";
    }
}

class SaveSystemTest : public ::testing::Test {
protected:
    SaveFolder folder;

    // The data is named "x" while the file gets the name passed in, so a test that finds its file
    // knows the name came from the argument. The day tells one save from another when it is read
    // back.
    static bool Save(const std::string& name, int day) {
        PlayerData data("x");
        data.day = day;
        return SaveSystem::SaveFile(name, data);
    }
};

// Every entry point applies the name rule: nothing is written, read, found, deleted or remembered
// for a refused name, even when a file of that spelling exists.
TEST_F(SaveSystemTest, RefusedNameIsANoOpAtEveryEntryPoint) {
    // Both files exist under refused spellings, so the failures below come from the name rule and
    // not from a missing file. The one in "sub" is a copy of a good save, which also rules out
    // damage as the reason that it does not load.
    SaveFolder::Write(folder / "a.b.tillora", {1, 2, 3});
    std::filesystem::create_directories(folder / "sub");
    ASSERT_TRUE(Save("sub-ok", 1));
    std::filesystem::copy_file(folder / "sub-ok.tillora", folder / "sub/x.tillora");

    for (const std::string name : {"a.b", "sub/x", "", "  ", "farm\xFF"}) {
        EXPECT_FALSE(Save(name, 2)) << name;
        EXPECT_FALSE(SaveSystem::DoesFileExist(name)) << name;
        EXPECT_EQ(SaveSystem::LoadFile<PlayerData>(name), nullptr) << name;
        EXPECT_FALSE(SaveSystem::DeleteFile(name)) << name;
        // SetLastSave returns nothing to check, so the refusal is seen by reading the value back:
        // it must still be empty after each name.
        SaveSystem::SetLastSave(name);
        EXPECT_EQ(SaveSystem::GetLastSave(), "") << name;
    }
    // The files are still there after DeleteFile was called with their spellings.
    EXPECT_TRUE(std::filesystem::exists(folder / "a.b.tillora"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sub/x.tillora"));
}

TEST_F(SaveSystemTest, SavedFileIsNamedAfterTheSaveAndReadsBack) {
    ASSERT_TRUE(Save("farm one", 12));
    EXPECT_TRUE(std::filesystem::exists(folder / "farm one.tillora"));
    EXPECT_EQ(SaveSystem::GetFilePath("farm one"), folder / "farm one.tillora");
    auto read = SaveSystem::LoadFile<PlayerData>("farm one");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->day, 12);
    EXPECT_TRUE(SaveSystem::DeleteFile("farm one"));
    EXPECT_FALSE(SaveSystem::DoesFileExist("farm one"));
    // Deleting a second time answers false: the result tells whether a file was removed, not
    // whether the name is free.
    EXPECT_FALSE(SaveSystem::DeleteFile("farm one"));
}

TEST_F(SaveSystemTest, ListingShowsEachSaveWhoseFileExistsUnderThatName) {
    ASSERT_TRUE(Save("player", 1));
    // The extension fits here, but what is left after taking it off is "player.old", which the
    // name rule refuses because of the dot.
    SaveFolder::Write(folder / "player.old.tillora", {1});
    SaveFolder::Write(folder / "notes.txt", {1});
    EXPECT_EQ(SaveSystem::GetAllSave(), (std::vector<std::string>{"player"}));

    // Further entries that must stay out of the list: a dotted name with no plain save beside it,
    // an empty name, a folder, and a file whose extension is not the last part of its name.
    SaveFolder::Write(folder / "lost.old.tillora", {1});   // no lost.tillora
    SaveFolder::Write(folder / ".tillora", {1});
    std::filesystem::create_directories(folder / "folder.tillora");
    SaveFolder::Write(folder / "player.tillora.bak", {1});
    ASSERT_TRUE(Save("beta", 1));
    // "beta" was saved after "player" but is listed before it, so the list is in name order and
    // not in order of saving.
    EXPECT_EQ(SaveSystem::GetAllSave(), (std::vector<std::string>{"beta", "player"}));
}

TEST_F(SaveSystemTest, LastSaveIsKeptInTheStoredSettings) {
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
    SaveSystem::SetLastSave("farm");
    // A refused name leaves the earlier one in place and does not clear it.
    SaveSystem::SetLastSave("farm.old");
    EXPECT_EQ(SaveSystem::GetLastSave(), "farm");
    platform::StoredSettings::Reload();
    EXPECT_EQ(platform::StoredSettings::GetString("last_save_tillora"), "farm");

    // The name rule is applied on reading too, since the settings can change outside SetLastSave.
    // SaveSystem then answers with an empty name, and PlayerData falls back to "player".
    platform::StoredSettings::SetString("last_save_tillora", "../elsewhere");   // edited by hand
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
    EXPECT_EQ(PlayerData::GetLastSave(), "player");
}

// A failed write answers false, logs why, keeps the previous file whole and remembers no last save.
TEST_F(SaveSystemTest, SaveThatCannotBeWrittenFailsAndKeepsThePreviousFile) {
    auto first = std::make_shared<PlayerData>("farm");
    first->day = 3;
    ASSERT_TRUE(PlayerData::Save("farm", first));
    // Puts in a value that neither save would set, so that a failed save that still recorded
    // "farm" would be noticed.
    platform::StoredSettings::SetString("last_save_tillora", "older");
    const auto before = SaveFolder::Read(folder / "farm.tillora");

    auto second = std::make_shared<PlayerData>("farm");
    second->day = 4;
    // 200 notes of 50 characters add 10,000 characters, far more than the 100 bytes that the limit
    // below allows beyond the old size. The write can begin but cannot finish.
    for (int i = 0; i < 200; ++i) second->SetCustomString("note_" + std::to_string(i), std::string(50, 'x'));
    platform::LogCapture log;
    bool saved;
    {
        // The limit holds only inside this block, so the checks that follow run without it.
        platform::testing::FileSizeLimit limit(before.size() + 100);
        saved = PlayerData::Save("farm", second);
    }
    EXPECT_FALSE(saved);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Error Saving Data ")) ;
    EXPECT_EQ(SaveFolder::Read(folder / "farm.tillora"), before);
    EXPECT_EQ(SaveSystem::GetLastSave(), "older");
    std::vector<std::string> entries;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) entries.push_back(e.path().filename());
    EXPECT_EQ(entries.size(), 2u) << "no temporary file is left beside the save and the settings";

    // Unload makes the next Load go to the file. Day 3 is the first save's value; the one that
    // failed had day 4.
    PlayerData::Unload();
    EXPECT_EQ(PlayerData::Load("farm")->day, 3);
}

// A missing file also gives null, but unlike a damaged one it is not an error and leaves the log
// empty.
TEST_F(SaveSystemTest, LoadOfAMissingFileLogsNothing) {
    platform::LogCapture log;
    EXPECT_EQ(SaveSystem::LoadFile<PlayerData>("nobody"), nullptr);
    EXPECT_EQ(log.Count(), 0);
}

}  // namespace
}  // namespace Tillora

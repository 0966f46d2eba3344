/*
 * Checks how the current record, the name it was loaded under and the remembered last save change
 * together as records are saved, loaded, deleted and renewed. All three are reached through static
 * calls, so one step of a test sets the scene for the next. Save files are looked for in the
 * fixture's folder as the save name plus .tm. A test that wants to read a file back calls Unload
 * first, because Load may otherwise hand over the record still in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Application.h"
#include "platform/storage/StoredSettings.h"
#include "talemoot/narrative/save/NarrativeData.h"
#include "talemoot/narrative/save/SaveSystem.h"
#include "tests/talemoot/narrative/fixtures/NarrativeFolder.h"

namespace Talemoot {
namespace {

using fixtures::NarrativeFolder;

// GoogleTest builds a new fixture for each test, so the folder is set up before a body runs and
// torn down after it. The bodies count on starting with no current record and no remembered save.
class NarrativeSaveTest : public ::testing::Test {
protected:
    NarrativeFolder folder;

    // Returns a shared pointer because that is the form the static Save takes. The gates number
    // marks the record, so a later read shows which one came back.
    static std::shared_ptr<NarrativeData> Record(const std::string& name, int gates) {
        auto data = std::make_shared<NarrativeData>(name);
        data->SetCustomInt("gates", gates);
        return data;
    }
};

TEST_F(NarrativeSaveTest, LastSaveDefaultsDifferBetweenRecordAndFiles) {
    EXPECT_EQ(NarrativeData::GetLastSave(), "player");
    EXPECT_EQ(SaveSystem::GetLastSave(), "");
    SaveSystem::SetLastSave("farm_two");
    EXPECT_EQ(NarrativeData::GetLastSave(), "farm_two");
    // The remembered name is kept in the stored settings under this key, which is how
    // LoadLastReadsTheRememberedSave can make it forgotten.
    EXPECT_EQ(platform::StoredSettings::GetString("last_save_tm"), "farm_two");
}

TEST_F(NarrativeSaveTest, SaveStampsMakesCurrentWritesAndRemembers) {
    auto data = Record("other", 2);
    // The record starts with another name and a stale version, so the checks below can only pass
    // if Save overwrites both.
    data->version = "old";
    ASSERT_TRUE(NarrativeData::Save("farm_one", data));
    EXPECT_EQ(NarrativeData::Get(), data.get());
    EXPECT_EQ(NarrativeData::FileLoaded(), "farm_one");
    EXPECT_TRUE(NarrativeData::IsLoaded());
    EXPECT_EQ(data->filename, "farm_one");
    EXPECT_EQ(data->version, platform::Application::version());
    EXPECT_TRUE(NarrativeFolder::Exists(folder / "farm_one.tm"));
    EXPECT_EQ(SaveSystem::GetLastSave(), "farm_one");

    // Without this, Load would find farm_one current and the file would never be read. The test's
    // own shared pointer keeps data alive for the comparison of last_save.
    NarrativeData::Unload();
    EXPECT_FALSE(NarrativeData::IsLoaded());
    NarrativeData* read = NarrativeData::Load("farm_one");
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetCustomInt("gates"), 2);
    EXPECT_EQ(read->last_save, data->last_save);
    EXPECT_EQ(NarrativeData::FileLoaded(), "farm_one");
}

TEST_F(NarrativeSaveTest, BlankNameOrNoDataChangesNothing) {
    // Two spaces count as a blank name. Here the refusal comes before the record is made current,
    // unlike the dotted name in the next test, which does replace the current record.
    EXPECT_FALSE(NarrativeData::Save("  ", Record("x", 1)));
    EXPECT_FALSE(NarrativeData::Save("farm_one", nullptr));
    EXPECT_EQ(NarrativeData::Get(), nullptr);
    EXPECT_EQ(NarrativeData::FileLoaded(), "");
}

// The record becomes current under the refused name, as before; the caller now learns that
// nothing was written, and the instance Save keeps answering so.
TEST_F(NarrativeSaveTest, DottedNameMakesCurrentButWritesNothingAndSaysSo) {
    // Set beforehand so that the check near the end can show that a refused write leaves the
    // remembered name alone.
    SaveSystem::SetLastSave("kept");
    auto data = Record("x", 1);
    EXPECT_FALSE(NarrativeData::Save("my.save", data));
    EXPECT_EQ(NarrativeData::Get(), data.get());
    EXPECT_EQ(NarrativeData::FileLoaded(), "my.save");
    EXPECT_EQ(data->filename, "my.save");
    EXPECT_FALSE(NarrativeFolder::Exists(folder / "my.save.tm"));
    // The name must not be cut at its dot either: neither my.save.tm nor my.tm may appear.
    EXPECT_FALSE(NarrativeFolder::Exists(folder / "my.tm"));
    EXPECT_EQ(SaveSystem::GetLastSave(), "kept");
    EXPECT_FALSE(NarrativeData::Get()->Save());
}

TEST_F(NarrativeSaveTest, InstanceSaveWritesUnderTheLoadedName) {
    NarrativeData::NewGame("farm_one")->SetCustomInt("gates", 7);
    EXPECT_TRUE(NarrativeData::Get()->Save());
    NarrativeData::Unload();
    EXPECT_EQ(NarrativeData::Load("farm_one")->GetCustomInt("gates"), 7);

    // A record that no shared owner holds is saved and made current as a copy.
    NarrativeData loose("x");
    loose.SetCustomInt("gates", 9);
    EXPECT_TRUE(loose.Save());
    // The current record has to be another object, since loose lives on the stack and a pointer to
    // it would dangle once the test returns.
    EXPECT_NE(NarrativeData::Get(), &loose);
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("gates"), 9);
}

TEST_F(NarrativeSaveTest, LoadOfTheCurrentNameKeepsUnsavedChanges) {
    ASSERT_TRUE(NarrativeData::Save("farm_one", Record("x", 1)));
    // The file holds 1 and the record in memory now holds 5. Getting 5 back shows that Load did
    // not go to the file.
    NarrativeData::Get()->SetCustomInt("gates", 5);
    EXPECT_EQ(NarrativeData::Load("farm_one")->GetCustomInt("gates"), 5);
}

// A failed load leaves no current record while file_loaded keeps the old name, as the record's
// rules say; Delete of that old name then makes an empty record current again.
TEST_F(NarrativeSaveTest, MissingFileLeavesNoRecordAndAutoLoadStartsOneWithoutWriting) {
    ASSERT_TRUE(NarrativeData::Save("farm_one", Record("x", 1)));
    EXPECT_EQ(NarrativeData::Load("missing"), nullptr);
    EXPECT_EQ(NarrativeData::FileLoaded(), "farm_one");
    EXPECT_FALSE(NarrativeData::IsLoaded());
    NarrativeData::Delete("farm_one");
    ASSERT_NE(NarrativeData::Get(), nullptr);
    EXPECT_TRUE(NarrativeData::Get()->custom_values_int.Empty());
    // AutoLoad returns a current record whatever name it is given, so the one made by Delete has
    // to go before the missing name can be tried.
    NarrativeData::Unload();

    NarrativeData* fresh = NarrativeData::AutoLoad("missing");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->filename, "missing");
    EXPECT_EQ(NarrativeData::FileLoaded(), "missing");
    EXPECT_TRUE(fresh->custom_values_int.Empty());
    EXPECT_FALSE(NarrativeFolder::Exists(folder / "missing.tm"));
}

TEST_F(NarrativeSaveTest, AutoLoadKeepsTheCurrentRecordWhateverItsName) {
    NarrativeData* current = NarrativeData::NewGame("farm_one");
    EXPECT_EQ(NarrativeData::AutoLoad("farm_two"), current);
    EXPECT_EQ(NarrativeData::FileLoaded(), "farm_one");
}

TEST_F(NarrativeSaveTest, LoadLastReadsTheRememberedSave) {
    ASSERT_TRUE(NarrativeData::Save("farm_two", Record("x", 4)));
    NarrativeData::Unload();
    EXPECT_EQ(NarrativeData::LoadLast()->GetCustomInt("gates"), 4);
    NarrativeData::Unload();
    platform::StoredSettings::DeleteKey("last_save_tm");
    // With the key gone, LoadLast and a NewGame without a name both fall back to "player".
    EXPECT_EQ(NarrativeData::LoadLast()->filename, "player");
    EXPECT_EQ(NarrativeData::NewGame()->filename, "player");
}

TEST_F(NarrativeSaveTest, DeleteOfTheCurrentNameRenewsTheRecordAndRemovesTheFile) {
    ASSERT_TRUE(NarrativeData::Save("farm_one", Record("x", 3)));
    // The second save makes farm_two current, which leaves farm_one as a file only.
    ASSERT_TRUE(NarrativeData::Save("farm_two", Record("x", 4)));
    NarrativeData::Delete("farm_one");   // not current: only the file goes
    EXPECT_EQ(NarrativeData::Get()->GetCustomInt("gates"), 4);
    EXPECT_FALSE(NarrativeFolder::Exists(folder / "farm_one.tm"));

    NarrativeData::Delete("farm_two");
    ASSERT_NE(NarrativeData::Get(), nullptr);
    // The value 4 is gone but the name stays, so an instance Save after the deletion would write
    // under farm_two again.
    EXPECT_EQ(NarrativeData::Get()->filename, "farm_two");
    EXPECT_TRUE(NarrativeData::Get()->custom_values_int.Empty());
    EXPECT_EQ(NarrativeData::FileLoaded(), "farm_two");
    EXPECT_FALSE(NarrativeFolder::Exists(folder / "farm_two.tm"));
}

}  // namespace
}  // namespace Talemoot

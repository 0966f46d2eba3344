/*
 * Saves and loads records through a DataManager in a temporary folder and checks how it reports
 * trouble. A missing file is an ordinary result, empty and without a log line, whereas an
 * unreadable file or a failed write is logged and then thrown on to the caller. The zip helpers
 * are shown to do nothing.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/log/LogCapture.h"
#include "shop/data/DataManager.h"
#include "shop/stack/StackSystem.h"
#include "shop/data/ZipUtil.h"
#include "tests/shop/fixtures/ShopTest.h"
#include "tests/support/FileSizeLimit.h"

using namespace shop_fixtures;
using platform::testing::FileSizeLimit;
using platform::LogCapture;
using platform::LogLevel;

namespace {

class DataManagerTest : public ShopTest {
protected:
    DataManager& manager = world->CreateObject("DataManager").AddComponent<DataManager>();
};

TEST_F(DataManagerTest, SavesAndLoadsARecordInThePersistentFolder) {
    // Two different values in falling order show that the file keeps the order of the stack and
    // stores each type as its number.
    StackSystem::StackData data{{StackType::WoolPack, StackType::Dress}};
    manager.SaveData(data, "Stack.txt");
    EXPECT_EQ(TempDataFolder::Read(folder / "Stack.txt"), "{\"stacks\":[6,3]}");
    EXPECT_EQ(manager.LoadData<StackSystem::StackData>("Stack.txt")->stacks, data.stacks);
    EXPECT_EQ(manager.GetFilePath("Stack.txt"), folder / "Stack.txt");
}

TEST_F(DataManagerTest, AMissingFileLoadsAsNothingWithoutALogLine) {
    LogCapture log;
    EXPECT_FALSE(manager.LoadData<StackSystem::StackData>("None.txt").has_value());
    EXPECT_EQ(manager.ReadFromFile("None.txt"), "");
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(DataManagerTest, FailuresAreLoggedAndPassedOn) {
    LogCapture log;
    TempDataFolder::Write(folder / "Bad.txt", "{\"stacks\":[");
    EXPECT_ANY_THROW(manager.LoadData<StackSystem::StackData>("Bad.txt"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataManager: Load failed. "));

    TempDataFolder::Write(folder / "Stack.txt", "{\"stacks\":[]}");
    {
        // Four bytes are too few for the record, so the write fails. The inner block lifts the
        // limit again before the file is read back.
        FileSizeLimit limit(4);
        EXPECT_THROW(manager.SaveData(StackSystem::StackData{{StackType::Pants}}, "Stack.txt"), std::runtime_error);
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "DataManager: Save failed. "));
    // A failed save has to leave the previous content whole, not cut short.
    EXPECT_EQ(TempDataFolder::Read(folder / "Stack.txt"), "{\"stacks\":[]}");
}

TEST_F(DataManagerTest, ALoadFailureNamesTheFile) {
    struct Case {
        const char* file;
        const char* text;
    };
    // Each row fails for another reason: broken syntax, a number beyond the range of a double, a
    // string in place of the list, and a list in place of the object.
    const Case cases[] = {
        {"NotJson.txt", "{\"stacks\":["},
        {"HugeNumber.txt", "{\"stacks\":[1e400]}"},
        {"WrongType.txt", "{\"stacks\":\"6\"}"},
        {"NotAnObject.txt", "[6]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        TempDataFolder::Write(folder / c.file, c.text);
        // A new capture for each case makes entry 0 the message of this case.
        LogCapture log;
        EXPECT_ANY_THROW(manager.LoadData<StackSystem::StackData>(c.file));
        ASSERT_EQ(log.Count(LogLevel::Error), 1);
        const std::string& text = log.Entries()[0].text;
        const std::string named = "DataManager: Load failed. \"" + manager.GetFilePath(c.file) + "\": ";
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        EXPECT_EQ(text.rfind(named, 0), 0u) << text;
        EXPECT_GT(text.size(), named.size()) << "the failure follows the file";
    }
}

TEST_F(DataManagerTest, ZipOperationsDoNothing) {
    // The archive is never created, so this also shows that a missing one raises no exception.
    ZipUtil::Unzip("a.zip", folder.Path());
    ZipUtil::Zip("a.zip", {"x"});
    EXPECT_FALSE(ZipUtil::ZipDirectoryContents("a.zip", folder.Path()).has_value());
}

}  // namespace

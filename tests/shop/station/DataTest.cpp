/*
 * Exercises the key and value pairs a station keeps in its own JSON file: changing and reading
 * them, restoring counts from them, and keeping the file whole when a write fails or the process
 * is killed. Most tests put a file in place, create a shelf station, and then either call its Data
 * directly or run the clock past the 0.2 s restore delay. The kill tests fork a child that saves
 * in an endless loop, and the parent inspects what is left on disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log/LogCapture.h"
#include "platform/storage/Files.h"
#include "shop/station/Data.h"
#include "shop/station/DataSystem.h"
#include "tests/shop/fixtures/ShopScene.h"
#include "tests/shop/fixtures/ShopTest.h"
#include "tests/support/FileSizeLimit.h"

using namespace shop_fixtures;
using platform::testing::FileSizeLimit;
using platform::LogCapture;
using platform::LogLevel;

namespace {

// Does no JSON escaping, so callers pass text that is already escaped, as the note step below
// does. The spelling of both keys is part of the file format.
std::string Pair(const std::string& name, const std::string& value) {
    return "{\"paramaterName\":\"" + name + "\",\"parameterValue\":\"" + value + "\"}";
}

class DataTest : public ShopTest {
protected:
    // A station whose restore has not run yet (the data system waits 0.2 s).
    ShelfStation& Shelf(int capacity = 4) {
        scene = std::make_unique<ShopScene>(*world);
        return scene->AddShelf("shelf", "Shelf", capacity);
    }
    std::string StationFile() const { return TempDataFolder::Read(folder.Station("Shelf")); }

    std::unique_ptr<ShopScene> scene;
};

TEST_F(DataTest, SetDataAppendsNewKeysAndChangesKnownOnesInPlace) {
    Data& data = *Shelf().data;
    struct Step {
        std::string name, value, file;
    };
    // The third step changes woolCount, which must stay ahead of onboardingCompleted, so pairs
    // keep the order in which they were first added.
    const std::vector<Step> steps = {
        {"woolCount", "3", "[" + Pair("woolCount", "3") + "]"},
        {"onboardingCompleted", "true", "[" + Pair("woolCount", "3") + "," + Pair("onboardingCompleted", "true") + "]"},
        {"woolCount", "-12", "[" + Pair("woolCount", "-12") + "," + Pair("onboardingCompleted", "true") + "]"},
        {"note \"é\"", "a\\b\n", "[" + Pair("woolCount", "-12") + "," + Pair("onboardingCompleted", "true") + "," +
                                     Pair("note \\\"é\\\"", "a\\\\b\\n") + "]"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        data.SetData(step.name, step.value);
        EXPECT_EQ(StationFile(), step.file);
        EXPECT_EQ(data.GetData(step.name), step.value);
    }
    EXPECT_EQ(data.GetData("currentPrice"), "");
    EXPECT_EQ(data.datas.size(), 3u);
}

TEST_F(DataTest, TheFirstPairOfARepeatedKeyIsTheOneReadAndChanged) {
    TempDataFolder::Write(folder.Station("Shelf"), "[" + Pair("k", "1") + "," + Pair("k", "2") + "]");
    Data& data = *Shelf().data;
    // Besides answering, this reads the file into the pairs that GetData then searches.
    ASSERT_TRUE(data.IsDataCreated());
    EXPECT_EQ(data.GetData("k"), "1");
    EXPECT_EQ(data.GetData("K"), "") << "keys match exactly";
    data.SetData("k", "3");
    EXPECT_EQ(StationFile(), "[" + Pair("k", "3") + "," + Pair("k", "2") + "]");
}

TEST_F(DataTest, IsDataCreatedLeavesThePairsAloneWithoutAFile) {
    Data& data = *Shelf().data;
    // The pair exists in memory only; without a file to read, the call must not clear it.
    data.datas = {DataInfo{"a", "b"}};
    EXPECT_FALSE(data.IsDataCreated());
    EXPECT_EQ(data.datas, (std::vector<DataInfo>{{"a", "b"}}));
}

TEST_F(DataTest, AChangeBeforeTheRestoreKeepsTheSavedPairs) {
    TempDataFolder::Write(folder.Station("Shelf"), "[" + Pair("itemCount", "2") + "]");
    ShelfStation& shelf = Shelf();
    // One step of 0.02 s is well inside the restore delay, so the station has not read its file
    // yet.
    world->Step(0.02f);
    ASSERT_FALSE(shelf.activated());
    // The file's pairs have to be taken in before saving, or itemCount would be lost and the later
    // restore would find no items.
    shelf.data->SetData("onboardingCompleted", "true");
    EXPECT_EQ(StationFile(), "[" + Pair("itemCount", "2") + "," + Pair("onboardingCompleted", "true") + "]");

    RunFor(0.3f);
    EXPECT_EQ(shelf.currentCapacity, 2);
    EXPECT_TRUE(shelf.onboardingCompleted);
}

TEST_F(DataTest, AnEmptyFileCountsAsMissing) {
    // A file holding nothing but white space is treated like one of zero length.
    for (const char* text : {"", "  \r\n"}) {
        SCOPED_TRACE(testing::PrintToString(text));
        Restart();
        TempDataFolder::Write(folder.Station("Shelf"), text);
        ShelfStation& shelf = Shelf();
        LogCapture log;
        RunFor(0.3f);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "is empty; it counts as missing"));
        EXPECT_EQ(log.Count(LogLevel::Error), 0);
        EXPECT_EQ(shelf.currentCapacity, 0);
        shelf.data->SetData("itemCount", "1");
        EXPECT_EQ(StationFile(), "[" + Pair("itemCount", "1") + "]");
    }
}

TEST_F(DataTest, SavedCountsAreReadAsDecimalIntegersAndClampedToTheStation) {
    struct Case {
        std::string text;
        int restored;       // -1: absent
        bool logged;
    };
    // Counts outside 0 to 4 are clamped with a warning: 9 becomes 4 and -2 becomes 0. Text with
    // blanks, a plus sign, a fraction or other characters gives no count, nor does 99999999999,
    // which is too large for a 32-bit int. An empty value is absent too, but without a warning.
    const std::vector<Case> cases = {
        {"3", 3, false},          {"0", 0, false},          {"4", 4, false},        {"9", 4, true},
        {"-2", 0, true},          {"12abc", -1, true},      {" 3", -1, true},       {"+3", -1, true},
        {"3.0", -1, true},        {"0x10", -1, true},       {"99999999999", -1, true}, {"", -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        TempDataFolder::Write(folder.Station("Shelf"), "[" + Pair("itemCount", c.text) + "]");
        ShelfStation& shelf = Shelf(4);
        LogCapture log;
        RunFor(0.3f);
        EXPECT_EQ(shelf.currentCapacity, c.restored < 0 ? 0 : c.restored);
        EXPECT_EQ(shelf.stack.Count(), c.restored < 0 ? 0 : c.restored);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "\"itemCount\""), c.logged);
        EXPECT_EQ(shelf.data->GetCount("itemCount").has_value(), Data::ParseCount(c.text).has_value());
    }
}

TEST_F(DataTest, AFileThatIsNotAListOfStringPairsFailsTheRestore) {
    const std::vector<std::string> texts = {
        "[{",
        "{}",
        "[1]",
        "[{\"paramaterName\":\"itemCount\"}]",
        "[{\"paramaterName\":\"itemCount\",\"parameterValue\":2}]",
        "[{\"paramaterName\":null,\"parameterValue\":\"2\"}]",
        "not json",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        Restart();
        TempDataFolder::Write(folder.Station("Shelf"), text);
        ShelfStation& shelf = Shelf();
        LogCapture log;
        RunFor(0.3f);
        // The restore logs the failure and still activates the station with no items, whereas the
        // direct call at the end of the loop lets the exception through.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "restoring the station file \"Shelf\" failed."));
        EXPECT_TRUE(shelf.activated());
        EXPECT_EQ(shelf.gridSystem->CellCount(), 4) << "the cells are made before the file is read";
        EXPECT_EQ(shelf.currentCapacity, 0);
        EXPECT_THROW(shelf.data->IsDataCreated(), std::exception);
    }
}

TEST_F(DataTest, AFailedWriteLeavesThePreviousFileAndReachesTheCaller) {
    const std::string saved = "[" + Pair("itemCount", "2") + "]";
    TempDataFolder::Write(folder.Station("Shelf"), saved);
    ShelfStation& shelf = Shelf();
    RunFor(0.3f);
    {
        // Every pair list is longer than 16 bytes, so the save fails partway. The block ends the
        // limit before the next save.
        FileSizeLimit limit(16);
        EXPECT_THROW(shelf.data->SetData("itemCount", "3"), std::runtime_error);
    }
    EXPECT_EQ(StationFile(), saved);
    shelf.data->SetData("onboardingCompleted", "true");
    // The failed save had already changed the value in memory, so the next successful one writes 3
    // as well.
    EXPECT_EQ(StationFile(), "[" + Pair("itemCount", "3") + "," + Pair("onboardingCompleted", "true") + "]");
}

TEST_F(DataTest, AKillDuringWritesLeavesAWholeFile) {
    Data& data = *Shelf().data;
    // A first complete file ensures that even a kill before the child's first save leaves
    // something to parse.
    data.SetData("itemCount", "0");
    const std::string padding(20000, 'x');
    for (int round = 0; round < 12; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child must not leave this loop, or it would run the rest of the test as a second
        // process. Values vary in length up to about 20000 characters, so a mixture of two writes
        // would hardly parse. The kill comes between 2 ms in the first round and 18.5 ms in the
        // last.
        if (child == 0) {
            for (int i = 1;; ++i) data.SetData("itemCount", std::to_string(i) + padding.substr(0, i % 20000));
        }
        ::usleep(static_cast<useconds_t>(2000 + round * 1500));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string text = StationFile();
        SCOPED_TRACE(round);
        ASSERT_NO_THROW(DataSystem::ParsePairs(text)) << text.substr(0, 80);
        EXPECT_EQ(DataSystem::ParsePairs(text).size(), 1u);
    }
}

// Writers killed mid-write leave hidden temporaries in the data folder; the next run's first save clears them.
TEST_F(DataTest, TheNextRunsFirstSaveRemovesWhatKilledWritersLeft) {
    Data& data = *Shelf().data;
    const std::string stations = folder.Path() + "/Data";
    // Each save is large, 400 KiB, which widens the time during which a kill can interrupt it.
    const std::string padding(400 * 1024, 'x');
    int killedMidWrite = 0;
    for (int round = 0; round < 40 && killedMidWrite < 3; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) data.SetData("itemCount", std::to_string(i) + padding);
        }
        // The kill goes in while one of the writer's temporaries is there (or after a while): a write that
        // leaves the disk to a background sync is over too soon for a kill at a random moment to catch it.
        const std::string mark = ".Shelf.tmp-" + std::to_string(child) + "-";
        // The process id in the mark limits the search to this round's writer, as earlier rounds
        // may have left temporaries of their own. A listing that fails counts as nothing found,
        // and the polling goes on.
        auto writing = [&] {
            for (const std::string& name : platform::Files::List(stations).ValueOr({})) {
                if (name.starts_with(mark)) return true;
            }
            return false;
        };
        ::usleep(static_cast<useconds_t>(1000 + round * 300));
        // The number of polls is bounded, so a writer whose temporaries are never seen is killed
        // anyway and the next round tries again.
        for (int poll = 0; poll < 20000 && !writing(); ++poll) {
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Counted after waitpid, when the writer is gone and can no longer rename or remove its
        // temporary.
        for (const std::string& name : platform::Files::List(stations).Value()) {
            if (name.starts_with(mark)) ++killedMidWrite;
        }
    }
    ASSERT_GT(killedMidWrite, 0) << "no kill landed in the middle of a write";

    // Earlier saves were made by the children on their own copies of data, so this is the parent's
    // first and has to do the clearing.
    data.SetData("itemCount", "7");
    EXPECT_EQ(platform::Files::List(stations).Value(), std::vector<std::string>{"Shelf"});
    EXPECT_EQ(StationFile(), "[" + Pair("itemCount", "7") + "]");
}

TEST_F(DataTest, LoadDataAnswersNothingForAMissingOrEmptyFile) {
    Shelf();
    EXPECT_FALSE(scene->dataSystem->LoadData("Shelf").has_value());
    TempDataFolder::Write(folder.Station("Shelf"), "");
    EXPECT_FALSE(scene->dataSystem->LoadData("Shelf").has_value());
    // Saving an empty list leaves the file as it is; it does not write an empty JSON array.
    scene->dataSystem->SaveData("Shelf", {});
    EXPECT_EQ(StationFile(), "") << "an empty list writes nothing";
    scene->dataSystem->SaveData("Shelf", {{"a", "1"}});
    EXPECT_EQ(scene->dataSystem->LoadData("Shelf"), (std::vector<DataInfo>{{"a", "1"}}));
    EXPECT_EQ(scene->dataSystem->GetFilePath("Shelf"), folder.Station("Shelf"));
}

}  // namespace

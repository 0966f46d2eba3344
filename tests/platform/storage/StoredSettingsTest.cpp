/*
 * Checks that StoredSettings keeps typed values in memory and in settings.json inside the data
 * folder. A setter changes memory and writes the file at once; a getter answers from memory, which
 * is filled from the file on first use, after Reload() and after a change of data folder. The
 * tests therefore call Reload() to see what was really written, and write the file by hand to see
 * how it is read. The store is static, so each test first selects a folder of its own. The last
 * pair of tests repeats the round trip across two processes.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/log/LogCapture.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/StoredSettings.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::FileSizeLimit;
using platform::testing::TempFolder;

class StoredSettingsTest : public ::testing::Test {
protected:
    // A new data folder also makes the static store drop what an earlier test left in memory.
    void SetUp() override { PersistentData::SetPath(data); }

    std::string SettingsFile() const { return data + "/settings.json"; }
    // ordered_json keeps the keys in file order, where plain json would sort them and hide a
    // change of order. A malformed file throws here and fails the test.
    nlohmann::ordered_json FileContent() const { return nlohmann::ordered_json::parse(TempFolder::Read(SettingsFile())); }

    TempFolder folder;
    // Must stay below folder, since members are initialised in declaration order and this one is
    // built from it.
    std::string data = folder / "data";
    LogCapture log;
};

TEST_F(StoredSettingsTest, FreshInstallAnswersDefaultsAndWritesNothing) {
    EXPECT_EQ(StoredSettings::GetInt("CoinValue", 100), 100);
    EXPECT_EQ(StoredSettings::GetInt("FirstSheepShaved"), 0);
    EXPECT_EQ(StoredSettings::GetFloat("Volume"), 0.0f);
    EXPECT_EQ(StoredSettings::GetFloat("Volume", 0.8f), 0.8f);
    EXPECT_EQ(StoredSettings::GetString("last_save_tillora"), "");
    EXPECT_EQ(StoredSettings::GetString("last_save_tm", "player"), "player");
    EXPECT_FALSE(StoredSettings::HasKey("Onboarding1"));
    // Deleting a key that is not there changes nothing, so it must not create the file either.
    StoredSettings::DeleteKey("Onboarding1");
    EXPECT_FALSE(fs::exists(SettingsFile()));
    EXPECT_EQ(log.Count(), 0);
}

// Each value goes through the file: Reload drops memory, so only what was written comes back.
TEST_F(StoredSettingsTest, ValuesComeBackExactlyFromTheFile) {
    // The smallest positive float, which is lost if the value is written with too few digits or
    // rounded to zero.
    const float tiny = std::numeric_limits<float>::denorm_min();
    StoredSettings::SetInt("CoinValue", 150);
    StoredSettings::SetInt("min", INT_MIN);
    StoredSettings::SetInt("max", INT_MAX);
    StoredSettings::SetFloat("tenth", 0.1f);
    StoredSettings::SetFloat("negativeZero", -0.0f);
    StoredSettings::SetFloat("tiny", tiny);
    StoredSettings::SetFloat("huge", std::numeric_limits<float>::max());
    // JSON has no number for infinity or NaN, so these three come back only if the store writes
    // them in another form.
    StoredSettings::SetFloat("inf", std::numeric_limits<float>::infinity());
    StoredSettings::SetFloat("-inf", -std::numeric_limits<float>::infinity());
    StoredSettings::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    StoredSettings::SetString("Onboarding1", "");
    StoredSettings::SetString("text", "quote \" backslash \\ newline \n tab \t \xC3\xA9\xE2\x82\xAC");
    StoredSettings::SetString("", "empty key");

    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 150);
    EXPECT_EQ(StoredSettings::GetInt("min"), INT_MIN);
    EXPECT_EQ(StoredSettings::GetInt("max"), INT_MAX);
    EXPECT_EQ(StoredSettings::GetFloat("tenth"), 0.1f);
    // Negative zero compares equal to zero, so only the sign bit tells them apart. The default of
    // 1.0f has that bit clear, so a missing key fails too.
    EXPECT_TRUE(std::signbit(StoredSettings::GetFloat("negativeZero", 1.0f)));
    EXPECT_EQ(StoredSettings::GetFloat("tiny"), tiny);
    EXPECT_EQ(StoredSettings::GetFloat("huge"), std::numeric_limits<float>::max());
    EXPECT_EQ(StoredSettings::GetFloat("inf"), std::numeric_limits<float>::infinity());
    EXPECT_EQ(StoredSettings::GetFloat("-inf"), -std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so EXPECT_EQ could not be used.
    EXPECT_TRUE(std::isnan(StoredSettings::GetFloat("nan")));
    EXPECT_TRUE(StoredSettings::HasKey("Onboarding1"));
    // The default differs from the stored text, so a lost entry would show.
    EXPECT_EQ(StoredSettings::GetString("Onboarding1", "absent"), "");
    EXPECT_EQ(StoredSettings::GetString("text"), "quote \" backslash \\ newline \n tab \t \xC3\xA9\xE2\x82\xAC");
    EXPECT_EQ(StoredSettings::GetString(""), "empty key");
    EXPECT_EQ(log.Count(), 0);
}

TEST_F(StoredSettingsTest, AKeyHoldsOneValueAndAnotherTypeReplacesIt) {
    StoredSettings::SetInt("k", 5);
    StoredSettings::SetString("k", "five");
    for (int pass = 0; pass < 2; ++pass) {   // in memory, then from the file
        EXPECT_EQ(StoredSettings::GetString("k"), "five");
        // A value of another type answers the caller's default, as a missing key does. The default
        // is -1 because 0 could also come from a conversion.
        EXPECT_EQ(StoredSettings::GetInt("k", -1), -1);
        EXPECT_EQ(StoredSettings::GetFloat("k", -1.0f), -1.0f);
        StoredSettings::Reload();
    }
    StoredSettings::SetFloat("k", 2.5f);
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetFloat("k"), 2.5f);
    EXPECT_EQ(StoredSettings::GetInt("k", -1), -1);   // a float is not read as an integer
    EXPECT_EQ(StoredSettings::GetString("k", "none"), "none");
    StoredSettings::SetInt("k", 3);
    EXPECT_EQ(StoredSettings::GetFloat("k", -1.0f), -1.0f);   // nor an integer as a float
}

// The file is the state: every change is in it at once, in first-set order, each value tagged with its type.
TEST_F(StoredSettingsTest, EveryChangeIsWrittenThroughAtOnce) {
    StoredSettings::SetInt("CoinValue", 100);
    // Pins the exact layout: two spaces of indent, a final newline, and each value wrapped in an
    // object whose single key is its type.
    EXPECT_EQ(TempFolder::Read(SettingsFile()), "{\n  \"CoinValue\": {\n    \"int\": 100\n  }\n}\n");

    StoredSettings::SetString("last_save_tillora", "farm");
    StoredSettings::SetFloat("Volume", 0.5f);
    StoredSettings::SetInt("CoinValue", 75);   // keeps its place
    EXPECT_EQ(FileContent().dump(), R"({"CoinValue":{"int":75},"last_save_tillora":{"string":"farm"},)"
                                    R"("Volume":{"float":0.5}})");

    StoredSettings::DeleteKey("last_save_tillora");
    EXPECT_EQ(FileContent().dump(), R"({"CoinValue":{"int":75},"Volume":{"float":0.5}})");
    EXPECT_FALSE(StoredSettings::HasKey("last_save_tillora"));

    StoredSettings::DeleteAll();
    // Deleting everything leaves an empty object in the file; the file itself stays.
    EXPECT_EQ(FileContent().dump(), "{}");
    EXPECT_FALSE(StoredSettings::HasKey("CoinValue"));
    EXPECT_EQ(StoredSettings::GetInt("CoinValue", 100), 100);
}

TEST_F(StoredSettingsTest, FileLeftByAnEarlierRunIsReadOnFirstUseAndOnReload) {
    // SetUp only chose the folder, and choosing creates nothing, so it has to exist before a file
    // can be put in it.
    fs::create_directories(data);
    TempFolder::Write(SettingsFile(), R"({"CoinValue":{"int":420},"Onboarding1":{"string":""}})");
    PersistentData::SetPath(data);   // nothing read yet in this folder
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 420);
    EXPECT_TRUE(StoredSettings::HasKey("Onboarding1"));

    TempFolder::Write(SettingsFile(), R"({"CoinValue":{"int":7}})");
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 420);   // memory is what counts until a reload
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 7);
    EXPECT_FALSE(StoredSettings::HasKey("Onboarding1"));
}

TEST_F(StoredSettingsTest, SwitchingTheDataFolderSwitchesTheSettings) {
    const std::string other = folder / "other";
    StoredSettings::SetInt("CoinValue", 1);
    // No save is needed before the switch, because the change above is already in the old folder's
    // file.
    PersistentData::SetPath(other);
    EXPECT_FALSE(StoredSettings::HasKey("CoinValue"));
    StoredSettings::SetInt("CoinValue", 2);

    PersistentData::SetPath(data);
    // The 1 has to come from the first folder's file, since memory held the other folder's 2 until
    // the switch.
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 1);
    EXPECT_EQ(StoredSettings::FilePath(), SettingsFile());
    EXPECT_EQ(nlohmann::json::parse(TempFolder::Read(other + "/settings.json"))["CoinValue"]["int"], 2);
}

TEST_F(StoredSettingsTest, UnreadableFileIsReportedAndReplacedAtTheNextChange) {
    fs::create_directories(data);
    // Cut off before its two closing braces, like a file that was only partly written.
    TempFolder::Write(SettingsFile(), "{\"CoinValue\": {\"int\": 1");
    PersistentData::SetPath(data);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue", 100), 100);
    EXPECT_TRUE(log.Contains(LogLevel::Error, SettingsFile())) << "no error names the file";

    StoredSettings::SetInt("CoinValue", 5);
    // Shows that the new value reached the file and that the file parses again.
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 5);
}

TEST_F(StoredSettingsTest, MalformedEntriesAreSkippedWithAWarningEach) {
    fs::create_directories(data);
    // An entry must be an object with exactly one known type and a fitting value. 99999999999 is
    // above INT_MAX (2147483647), and 1.5 is not rounded to an integer. A whole number is fine as
    // a float, so "floatFromInt" reads as 3.0.
    TempFolder::Write(SettingsFile(), R"({
        "good": {"int": 1},
        "bare": 5,
        "wrongType": {"int": "x"},
        "twoTypes": {"int": 1, "float": 2},
        "tooBig": {"int": 99999999999},
        "fraction": {"int": 1.5},
        "unknownTag": {"double": 1},
        "badFloatText": {"float": "lots"},
        "floatFromInt": {"float": 3},
        "text": {"string": "ok"}
    })");
    PersistentData::SetPath(data);
    EXPECT_EQ(StoredSettings::GetInt("good"), 1);
    EXPECT_EQ(StoredSettings::GetFloat("floatFromInt"), 3.0f);
    EXPECT_EQ(StoredSettings::GetString("text"), "ok");
    for (const char* key : {"bare", "wrongType", "twoTypes", "tooBig", "fraction", "unknownTag", "badFloatText"}) {
        EXPECT_FALSE(StoredSettings::HasKey(key)) << key;
        // The quotes make the search match the whole key, not a part of some other word.
        EXPECT_TRUE(log.Contains(LogLevel::Warning, std::string("\"") + key + "\"")) << key;
    }
    // Seven bad entries give seven warnings, so the three good ones raised none.
    EXPECT_EQ(log.Count(LogLevel::Warning), 7);
}

TEST_F(StoredSettingsTest, FailedSaveIsLoggedAndLeavesTheFileAsItWas) {
    StoredSettings::SetInt("CoinValue", 100);
    const std::string before = TempFolder::Read(SettingsFile());
    {
        // The value alone has 4096 bytes and cannot fit in 256, so the write fails part-way. The
        // block ends the limit before anything else is written.
        FileSizeLimit limit(256);
        StoredSettings::SetString("big", std::string(4096, 'b'));
    }
    EXPECT_TRUE(log.Contains(LogLevel::Error, "StoredSettings: could not save."));
    EXPECT_TRUE(log.Contains(LogLevel::Error, SettingsFile()));
    // The old content must survive whole, so a failed write may not have truncated the real file.
    EXPECT_EQ(TempFolder::Read(SettingsFile()), before);
    EXPECT_EQ(StoredSettings::GetString("big").size(), 4096u);   // the running game keeps the value

    // Reload() drops the value that only memory had and returns to the last successful save.
    StoredSettings::Reload();
    EXPECT_FALSE(StoredSettings::HasKey("big"));
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 100);
}

TEST_F(StoredSettingsTest, TextThatIsNotUtf8IsRefusedWithAnError) {
    // The byte 0xFF occurs nowhere in UTF-8, and 0xC3 needs a continuation byte where a space
    // follows. JSON text has to be valid UTF-8, so such a key or value could not be saved. The
    // space after each escape also ends it; a hex digit there would be read as part of it.
    StoredSettings::SetString("name", "bad \xFF byte");
    StoredSettings::SetInt("bad \xC3 key", 1);
    EXPECT_FALSE(StoredSettings::HasKey("name"));
    EXPECT_FALSE(StoredSettings::HasKey("bad \xC3 key"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    StoredSettings::SetInt("CoinValue", 3);   // the store still works
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 3);
}

// A real restart: the test binary runs again in a new process, with the data folder given by the environment
// as the runner would, reads what this process stored and stores an answer of its own.
constexpr const char* kChildFlag = "FARM_STORED_SETTINGS_CHILD";

TEST(StoredSettingsRestart, ValuesSurviveARestartOfTheProcess) {
    TempFolder folder;
    const std::string data = folder / "data";
    // This process chooses the folder by call; the child gets the same one through FARM_DATA_DIR
    // and never calls SetPath().
    PersistentData::SetPath(data);
    StoredSettings::SetInt("CoinValue", 250);
    StoredSettings::SetFloat("Volume", 0.25f);
    StoredSettings::SetString("last_save_tillora", "farm");
    StoredSettings::SetString("Onboarding1", "");

    const std::string output = folder / "child.log";
    // fork() alone would copy the store's memory into the child. The execl() below replaces that
    // copy, so the values can only come from the file.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::setenv("FARM_DATA_DIR", data.c_str(), 1);
        ::setenv(kChildFlag, "1", 1);
        // Both output streams go to child.log, so the parent can show them on failure. Exit code
        // 126 means the redirection failed and 127 that execl() did. _exit() skips the exit
        // handlers and buffered output copied from the parent.
        if (std::freopen(output.c_str(), "w", stdout) == nullptr || ::dup2(::fileno(stdout), 2) < 0) {
            ::_exit(126);
        }
        ::execl("/proc/self/exe", "platform_storage_tests",
                "--gtest_filter=StoredSettingsRestart.DISABLED_ChildReadsWhatTheEarlierProcessStored",
                "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << TempFolder::Read(output);
    // Exit code 0 is not enough: the child also returns it when the filter matches no test or the
    // test is skipped. Renaming the child test without changing the filter is caught here.
    ASSERT_NE(TempFolder::Read(output).find("[  PASSED  ] 1 test"), std::string::npos) << TempFolder::Read(output);

    // This process still holds its own values in memory and sees the child's answer only after
    // reading the file again.
    StoredSettings::Reload();
    EXPECT_EQ(StoredSettings::GetInt("FirstSheepShaved"), 1);
    EXPECT_EQ(StoredSettings::GetInt("CoinValue"), 250);
}

// The DISABLED_ prefix keeps this out of normal runs, and the flag skips it when somebody runs the
// disabled tests by hand.
TEST(StoredSettingsRestart, DISABLED_ChildReadsWhatTheEarlierProcessStored) {
    if (std::getenv(kChildFlag) == nullptr) {
        GTEST_SKIP() << "run by ValuesSurviveARestartOfTheProcess";
    }
    EXPECT_EQ(PersistentData::Path(), std::getenv("FARM_DATA_DIR"));
    EXPECT_EQ(StoredSettings::GetInt("CoinValue", 100), 250);
    EXPECT_EQ(StoredSettings::GetFloat("Volume"), 0.25f);
    EXPECT_EQ(StoredSettings::GetString("last_save_tillora"), "farm");
    EXPECT_TRUE(StoredSettings::HasKey("Onboarding1"));
    // The answer the parent looks for, which shows that the second process can write the file as
    // well as read it.
    StoredSettings::SetInt("FirstSheepShaved", 1);
}

}  // namespace
}  // namespace platform

/*
 * Checks which folder PersistentData settles on and when it creates it. SetPath() only records a
 * choice; the first Path() after it creates the folder and reports a failure. The choice is static
 * and shared by the whole process, so each test sets its own path under a temporary folder before
 * it calls Path(), and the fixture moves the path away afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/log/LogCapture.h"
#include "platform/storage/PersistentData.h"
#include "tests/platform/storage/fixtures/EnvironmentGuard.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using fixtures::EnvironmentGuard;
using platform::testing::TempFolder;

class PersistentDataTest : public ::testing::Test {
protected:
    // The static choice would otherwise outlive the test. Choosing "unused" creates nothing,
    // because nobody calls Path() before the next choice.
    void TearDown() override { PersistentData::SetPath(folder / "unused"); }

    TempFolder folder;
    EnvironmentGuard environment;
};

TEST_F(PersistentDataTest, ChosenFolderIsCreatedWithItsParentsOnFirstUse) {
    const std::string chosen = folder / "runner/data/farm";
    PersistentData::SetPath(chosen);
    EXPECT_FALSE(fs::exists(chosen));
    EXPECT_EQ(PersistentData::Path(), chosen);
    EXPECT_TRUE(fs::is_directory(chosen));

    // Removed behind its back, it is not made again: a missing folder then shows up as failing file operations.
    fs::remove(chosen);
    EXPECT_EQ(PersistentData::Path(), chosen);
}

TEST_F(PersistentDataTest, WithoutAChoiceTheEnvironmentDecidesThenTheHomeFolder) {
    struct Case {
        const char* name;
        std::optional<std::string> dataDir;
        std::optional<std::string> home;
        std::string expected;
    };
    // An empty variable counts like an unset one. The last case uses "home2" because the second
    // has already created its folder under "home", which would make the is_directory check pass by
    // itself.
    const Case cases[] = {
        {"variable set", folder / "env-data", folder / "home", folder / "env-data"},
        {"variable empty", std::string(), folder / "home", folder / "home/.local/share/shearing-farm"},
        {"variable unset", std::nullopt, folder / "home2", folder / "home2/.local/share/shearing-farm"},
    };
    for (const Case& c : cases) {
        environment.Set("FARM_DATA_DIR", c.dataDir);
        environment.Set("HOME", c.home);
        PersistentData::SetPath("");
        EXPECT_EQ(PersistentData::DefaultPath(), c.expected) << c.name;
        EXPECT_EQ(PersistentData::Path(), c.expected) << c.name;
        EXPECT_TRUE(fs::is_directory(c.expected)) << c.name;
    }
}

TEST_F(PersistentDataTest, AChosenFolderOverridesTheEnvironment) {
    environment.Set("FARM_DATA_DIR", folder / "env-data");
    PersistentData::SetPath(folder / "chosen");
    EXPECT_EQ(PersistentData::Path(), folder / "chosen");
    // The folder that lost is not created either.
    EXPECT_FALSE(fs::exists(folder / "env-data"));
}

// Callers append "/Data" or "/" + a file name, so the path must never end in "/".
TEST_F(PersistentDataTest, PathIsNormalisedWithoutATrailingSlash) {
    struct Case {
        std::string given;
        std::string expected;
    };
    // For example "//a//b///" collapses to "/a/b", and in "/a/./b/../c" the ".." cancels "b",
    // which leaves "/a/c".
    const Case cases[] = {
        {folder.Path() + "/a/", folder / "a"},
        {folder.Path() + "//a//b///", folder / "a/b"},
        {folder.Path() + "/a/./b/../c", folder / "a/c"},
    };
    for (const Case& c : cases) {
        PersistentData::SetPath(c.given);
        EXPECT_EQ(PersistentData::Path(), c.expected) << c.given;
    }
}

TEST_F(PersistentDataTest, RelativeChoiceIsMadeAbsolute) {
    const fs::path saved = fs::current_path();
    // The working directory is restored before Path() is called, so the test passes only if
    // SetPath() itself resolves the relative path.
    fs::current_path(folder.Path());
    PersistentData::SetPath("relative/data");
    fs::current_path(saved);   // a later change of directory must not move the folder
    EXPECT_EQ(PersistentData::Path(), folder / "relative/data");
    EXPECT_TRUE(fs::is_directory(folder / "relative/data"));
}

TEST_F(PersistentDataTest, FolderThatCannotBeMadeIsReportedOnce) {
    // A regular file in the place of a parent folder makes creation fail even for root, which a
    // permission bit would not.
    TempFolder::Write(folder / "file", "x");
    PersistentData::SetPath(folder / "file/data");
    LogCapture log;
    EXPECT_EQ(PersistentData::Path(), folder / "file/data");
    EXPECT_EQ(PersistentData::Path(), folder / "file/data");
    // Two calls give one error: the failed attempt counts as the first use, and the path is still
    // returned.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, folder / "file/data"));
}

TEST_F(PersistentDataTest, EverySetPathChangesTheGeneration) {
    const auto first = PersistentData::Generation();
    PersistentData::SetPath(folder / "a");
    const auto second = PersistentData::Generation();
    PersistentData::SetPath(folder / "a");   // the same folder again still counts: its files may have changed
    // Generations are compared only for being different; no order between them is assumed.
    EXPECT_NE(first, second);
    EXPECT_NE(second, PersistentData::Generation());
}

}  // namespace
}  // namespace platform

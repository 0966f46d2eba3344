/*
 * Checks that temporaries left by killed writers are removed while those of live writers stay. A
 * temporary carries its writer's PID in its name, and that PID decides whether the file is stale.
 * The tests make real leftovers by killing a child process in the middle of a write, or plain
 * files with chosen names. They then trigger the cleanup in three ways: directly through
 * RemoveStaleTemporaries(), through the first write into a folder, and through
 * PersistentData::Path().
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::ChildProcess;
using platform::testing::TempFolder;

// Must match the naming that Files uses: Temporary("Shelf", 123) gives ".Shelf.tmp-123-0".
std::string Temporary(const std::string& name, pid_t pid, unsigned counter = 0) {
    return "." + name + ".tmp-" + std::to_string(pid) + "-" + std::to_string(counter);
}

// The temporaries a writer with this PID left in the folder.
std::vector<std::string> LeftBy(const std::string& folder, pid_t pid) {
    std::vector<std::string> left;
    // A folder that cannot be listed counts as holding no temporaries.
    for (const std::string& name : Files::List(folder).ValueOr({})) {
        // The dash after the PID keeps PID 12 from matching a file of PID 123.
        if (name.find(".tmp-" + std::to_string(pid) + "-") != std::string::npos) left.push_back(name);
    }
    return left;
}

class StaleTemporariesTest : public ::testing::Test {
protected:
    // A writer of a 400 KB save killed half-way; the folder then holds its temporary.
    pid_t KillAWriter(const std::string& target) {
        // The write runs in the child, so it is not this process's first write into the folder and
        // triggers no cleanup on its behalf.
        const pid_t writer = ChildProcess::KilledMidWrite(
            [&] { (void)Files::WriteBytes(target, std::vector<std::uint8_t>(400 * 1024, 0x5a)); });
        EXPECT_GT(writer, 0) << "the write was not cut off";
        EXPECT_EQ(LeftBy(fs::path(target).parent_path(), writer).size(), 1u) << "the killed write left nothing";
        return writer;
    }

    TempFolder folder;
};

// Names that only look like a temporary of a dead writer, and things that are not files.
TEST_F(StaleTemporariesTest, OnlyFilesNamedExactlyAsOursWhoseWriterIsGoneAreRemoved) {
    const pid_t gone = ChildProcess::Ended();
    ASSERT_GT(gone, 0);
    const ChildProcess live;
    const std::string dead = std::to_string(gone);
    struct Case {
        std::string name;
        bool removed;
    };
    // The name has to be parsed from its end: ".a.tmp-1-0.tmp-<gone>-7" read from the front would
    // give PID 1, which is alive. Leading zeros are refused because std::to_string writes none.
    // The counter may reach 4294967295, the largest 32-bit unsigned value, and 99999999999 is past
    // it. PID 0 and -1 stand for groups of processes in kill(), not for one writer.
    const std::vector<Case> cases = {
        {Temporary("Shelf", gone), true},
        {Temporary("player.tillora", gone, 4294967295u), true},
        {Temporary("a.tmp-1-0", gone, 7), true},   // a target whose own name looks like a temporary
        {Temporary(std::string(200, 'n'), gone), true},
        {Temporary(std::string(201, 'n'), gone), false},   // longer than a target name is ever cut to
        {Temporary("Shelf", live.Pid()), false},
        {Temporary("Shelf", ::getpid()), false},
        {"Shelf.tmp-" + dead + "-0", false},
        {".Shelf.tmp-" + dead, false},
        {".Shelf.tmp-" + dead + "-", false},
        {".Shelf.tmp-" + dead + "-0.bak", false},
        {".Shelf.tmp-" + dead + "-x", false},
        {".Shelf.tmp-" + dead + "-01", false},
        {".Shelf.tmp-0" + dead + "-0", false},
        {".Shelf.tmp-" + dead + "0000000000-0", false},   // beyond any PID
        {".Shelf.tmp-" + dead + "-99999999999", false},   // beyond the counter
        {".Shelf.tmp--1-0", false},
        {".Shelf.tmp-0-0", false},
        {".tmp-" + dead + "-0", false},
        {".Shelf.TMP-" + dead + "-0", false},
        {"Shelf", false},
    };
    for (const Case& c : cases) TempFolder::Write(folder / c.name, "x");
    const std::string folderNamedAsOurs = Temporary("Data", gone);
    // A folder and a link stay even when their names fit a dead writer exactly. The link points to
    // "Shelf", whose content is checked below in case the removal followed it.
    fs::create_directory(folder / folderNamedAsOurs);
    const std::string linkNamedAsOurs = Temporary("Link", gone);
    fs::create_symlink(folder / "Shelf", folder / linkNamedAsOurs);

    int expected = 0;
    for (const Case& c : cases) expected += c.removed ? 1 : 0;
    // The result is the number of files removed, here the four cases marked true; the folder and
    // the link are not counted.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder.Path()), expected);
    for (const Case& c : cases) {
        EXPECT_EQ(fs::exists(folder / c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(fs::is_directory(folder / folderNamedAsOurs));
    EXPECT_TRUE(fs::is_symlink(folder / linkNamedAsOurs));
    EXPECT_EQ(TempFolder::Read(folder / "Shelf"), "x");
    // A missing folder is nothing to clean, not a failure.
    EXPECT_EQ(Files::RemoveStaleTemporaries(folder / "missing"), 0);
}

// The first write of a process into a folder is where a later run clears what killed runs left there.
TEST_F(StaleTemporariesTest, TheNextRunsFirstWriteRemovesWhatKilledWritersLeft) {
    fs::create_directory(folder / "Data");
    const std::string save = folder / "player.tillora";
    const std::string station = folder / "Data/Shelf";
    // Set up with TempFolder rather than Files, so that the WriteText() below is the first write
    // of this process into the folder.
    TempFolder::Write(save, "previous save");
    const pid_t saveWriter = KillAWriter(save);
    const pid_t stationWriter = KillAWriter(station);
    const ChildProcess live;
    const std::string liveTemporary = folder / Temporary("player.tillora", live.Pid());
    // Carries the dead PID but has a suffix, so LeftBy() finds it although the cleanup must not
    // touch it. That is why one name is expected below and not an empty list.
    const std::string foreign = folder / (".player.tillora.tmp-" + std::to_string(saveWriter) + "-0.keep");
    TempFolder::Write(liveTemporary, "still writing");
    TempFolder::Write(foreign, "not ours");

    ASSERT_TRUE(Files::WriteText(folder / "settings.json", "{}\n").Ok());
    EXPECT_TRUE(LeftBy(folder.Path(), saveWriter) == std::vector<std::string>{fs::path(foreign).filename()});
    EXPECT_EQ(LeftBy(folder / "Data", stationWriter).size(), 1u) << "a folder not yet written in is left alone";
    EXPECT_EQ(TempFolder::Read(save), "previous save");
    EXPECT_EQ(TempFolder::Read(liveTemporary), "still writing");
    EXPECT_EQ(TempFolder::Read(foreign), "not ours");

    ASSERT_TRUE(Files::WriteText(station, "[]").Ok());
    EXPECT_TRUE(LeftBy(folder / "Data", stationWriter).empty());
    // Only the target is left: the old temporary is gone and the finished write leaves none of its
    // own.
    EXPECT_EQ(Files::List(folder / "Data").Value(), std::vector<std::string>{"Shelf"});
}

// Opening the data folder clears it even in a run that only reads.
TEST_F(StaleTemporariesTest, OpeningTheDataFolderRemovesWhatKilledWritersLeft) {
    const std::string data = folder / "farm";
    fs::create_directory(data);
    const pid_t writer = KillAWriter(data + "/settings.json");
    const ChildProcess live;
    const std::string liveTemporary = data + "/" + Temporary("settings.json", live.Pid());
    TempFolder::Write(liveTemporary, "still writing");

    PersistentData::SetPath(data);
    // The folder already exists, so this shows that Path() cleans a folder it did not have to
    // create.
    EXPECT_EQ(PersistentData::Path(), data);
    EXPECT_TRUE(LeftBy(data, writer).empty());
    EXPECT_EQ(Files::List(data).Value(), std::vector<std::string>{fs::path(liveTemporary).filename()});
    // This fixture has no TearDown, so the static path is moved off the temporary folder here.
    PersistentData::SetPath(folder / "unused");
}

}  // namespace
}  // namespace platform

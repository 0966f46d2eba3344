#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "platform/storage/DiskSync.h"
#include "platform/storage/Files.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

using platform::testing::TempFolder;
constexpr Files::Durability kBackground = Files::Durability::Background;

class DiskSyncTest : public ::testing::Test {
protected:
    void SetUp() override { DiskSync::Flush(); }   // nothing of an earlier test waits
    TempFolder folder;
};

TEST_F(DiskSyncTest, BackgroundWriteIsThereForAReaderAtOnceAndIsSyncedByTheFlush) {
    const std::string target = folder / "TShirtStand";
    ASSERT_TRUE(Files::WriteText(target, "first", kBackground).Ok());
    EXPECT_EQ(TempFolder::Read(target), "first");
    DiskSync::Flush();
    EXPECT_EQ(DiskSync::Pending(), 0u);

    // Within a second of its last sync a file waits; all its writes until then are synced once. A busy
    // machine can let that second pass before the writes: such a round proves nothing and is tried again.
    for (int round = 0; round < 5; ++round) {
        DiskSync::Flush();
        const auto synced = std::chrono::steady_clock::now();
        const std::uint64_t before = DiskSync::SyncCount();
        ASSERT_TRUE(Files::WriteText(target, "second", kBackground).Ok());
        ASSERT_TRUE(Files::WriteText(target, "third", kBackground).Ok());
        const std::size_t pending = DiskSync::Pending();
        if (std::chrono::steady_clock::now() - synced > std::chrono::milliseconds(500)) continue;
        EXPECT_EQ(TempFolder::Read(target), "third");
        EXPECT_EQ(pending, 1u);
        EXPECT_EQ(Files::List(folder.Path()).Value(), std::vector<std::string>{"TShirtStand"}) << "no temporary left";
        DiskSync::Flush();
        EXPECT_EQ(DiskSync::Pending(), 0u);
        EXPECT_EQ(DiskSync::SyncCount(), before + 1);
        return;
    }
    GTEST_SKIP() << "the machine never wrote twice within half a second of a sync";
}

TEST_F(DiskSyncTest, BackgroundWriteOfAProcessKilledRightAfterItIsWhole) {
    const std::string target = folder / "StackData.txt";
    TempFolder::Write(target, "{}");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool written = Files::WriteText(target, "{\"stacks\":[1,1]}", kBackground).Ok();
        ::kill(::getpid(), written ? SIGKILL : SIGTERM);   // no exit handler, no flush
        ::_exit(1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL) << "the write failed";
    EXPECT_EQ(TempFolder::Read(target), "{\"stacks\":[1,1]}");
}

// Run as its own process by the next test: a write that waits for its second, then a normal exit. The exit
// handler of the checker, registered first, runs after the syncer's own and reports what still waits.
int g_report = -1;
TEST(DiskSyncExit, WriterProcess) {
    const char* target = std::getenv("FARM_DISK_SYNC_WRITER");
    const char* report = std::getenv("FARM_DISK_SYNC_REPORT");
    if (!target || !report) GTEST_SKIP() << "only run by DiskSyncExit.ProcessExitSyncsWhatWaits";
    g_report = std::atoi(report);
    std::atexit([] {
        const std::string line = std::to_string(DiskSync::Pending()) + " " + std::to_string(DiskSync::SyncCount());
        (void)!::write(g_report, line.data(), line.size());
    });
    ASSERT_TRUE(Files::WriteText(target, "one", kBackground).Ok());
    DiskSync::Flush();
    ASSERT_TRUE(Files::WriteText(target, "two", kBackground).Ok());
    if (DiskSync::Pending() != 1) ::_exit(2);
    std::exit(0);
}

TEST(DiskSyncExit, ProcessExitSyncsWhatWaits) {
    TempFolder folder;
    const std::string target = folder / "CashRegister";
    int channel[2];
    ASSERT_EQ(::pipe(channel), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A fresh image, so that nothing of this process's syncer carries over.
        ::close(channel[0]);
        ::setenv("FARM_DISK_SYNC_WRITER", target.c_str(), 1);
        ::setenv("FARM_DISK_SYNC_REPORT", std::to_string(channel[1]).c_str(), 1);
        ::execl("/proc/self/exe", "disk-sync-writer", "--gtest_filter=DiskSyncExit.WriterProcess", nullptr);
        ::_exit(3);
    }
    ::close(channel[1]);
    std::string report;
    char chunk[64];
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) report.append(chunk, static_cast<size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(report, "0 2") << "waiting files, then syncs made, at the end of the writer's exit";
    EXPECT_EQ(TempFolder::Read(target), "two");
}

}  // namespace
}  // namespace platform

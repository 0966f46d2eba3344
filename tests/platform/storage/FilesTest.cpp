/*
 * These tests run real reads, writes, listings and deletions in temporary folders and check both
 * the returned status and what is left on disk. Results are mostly cross-checked through a second
 * route, such as TempFolder or std::filesystem, so that a mistake shared by reading and writing
 * cannot hide itself. The failure tests record the folder listings first, provoke one kind of
 * failed write, then compare contents and listings again. Where the process itself has to be
 * killed or lose its privileges, a child process does the write and the parent inspects the
 * outcome.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "platform/storage/Files.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/TempFolder.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using platform::testing::ChildProcess;
using platform::testing::FileSizeLimit;
using platform::testing::TempFolder;

// The mask drops the file type bits and keeps the permission, set-id and sticky bits, so the
// result compares directly with an octal mode such as 0640.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

class FilesTest : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(FilesTest, TextAndBytesRoundTripExactly) {
    // The text mixes a carriage return, two-byte UTF-8 letters and a zero byte. The zero is
    // appended as its own std::string because one inside a literal would end the conversion from
    // const char* there and drop the tail.
    const std::string text = std::string("[{\"paramaterName\":\"woolCount\",\"parameterValue\":\"12\"}]\r\n") +
                             "\xC3\xA9t\xC3\xA9" + std::string(1, '\0') + "tail";
    ASSERT_TRUE(Files::WriteText(folder / "station", text).Ok());
    EXPECT_EQ(TempFolder::Read(folder / "station"), text);
    EXPECT_EQ(Files::ReadText(folder / "station").Value(), text);

    // Counts down from 255 to 0, so each possible byte value occurs once and any translation or
    // early stop at a zero would show.
    std::vector<std::uint8_t> bytes;
    for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<std::uint8_t>(255 - i));
    ASSERT_TRUE(Files::WriteBytes(folder / "player.tillora", bytes).Ok());
    EXPECT_EQ(Files::ReadBytes(folder / "player.tillora").Value(), bytes);

    // An empty file is a successful read of an empty string, not an error: Value() would throw if
    // the read had failed.
    ASSERT_TRUE(Files::WriteText(folder / "empty", "").Ok());
    EXPECT_TRUE(Files::Exists(folder / "empty"));
    EXPECT_EQ(Files::ReadText(folder / "empty").Value(), "");
}

TEST_F(FilesTest, WriteReplacesTheWholeFile) {
    // The old content is far longer than the new one, so a write that reused the file without
    // cutting it would leave a tail of x behind.
    TempFolder::Write(folder / "StackData.txt", std::string(5000, 'x'));
    ASSERT_TRUE(Files::WriteText(folder / "StackData.txt", "{\"stacks\":[1]}").Ok());
    EXPECT_EQ(TempFolder::Read(folder / "StackData.txt"), "{\"stacks\":[1]}");
    EXPECT_EQ(Files::List(folder.Path()).Value(), std::vector<std::string>{"StackData.txt"});
}

TEST_F(FilesTest, ReplacedFileKeepsItsPermissionsAndNewFilesFollowTheUmask) {
    // 0640 is not what a new file gets under any umask tried below, so finding it after the write
    // shows that it was taken over from the replaced file.
    TempFolder::Write(folder / "kept", "old");
    ::chmod((folder / "kept").c_str(), 0640);
    ASSERT_TRUE(Files::WriteText(folder / "kept", "new").Ok());
    EXPECT_EQ(ModeOf(folder / "kept"), 0640u);

    struct Case {
        mode_t umask;
        mode_t mode;
    };
    // The expected mode is 0666 with the umask bits cleared: 022 gives 0644, 077 gives 0600 and
    // 002 gives 0664.
    for (const Case c : {Case{022, 0644}, Case{077, 0600}, Case{002, 0664}}) {
        // The umask belongs to the whole process, so it is put back before the assertions, which
        // may leave the test early.
        const mode_t saved = ::umask(c.umask);
        // The name holds the umask in decimal (022 becomes "new18"), giving each case a path that
        // does not exist yet; an existing file would keep its old mode instead.
        const std::string path = folder / ("new" + std::to_string(c.umask));
        const FileStatus written = Files::WriteText(path, "x");
        ::umask(saved);
        ASSERT_TRUE(written.Ok()) << written.Error();
        EXPECT_EQ(ModeOf(path), c.mode) << "umask " << std::oct << c.umask;
    }
}

TEST_F(FilesTest, ReadFailuresNameThePathAndTheCause) {
    fs::create_directory(folder / "Data");
    struct Case {
        std::string path;
        std::errc code;
    };
    // On Linux a folder can be opened for reading and only the read itself fails, so the second
    // case covers an error that comes after a successful open. The third has a missing parent
    // rather than a missing file.
    const Case cases[] = {
        {folder / "missing.json", std::errc::no_such_file_or_directory},
        {folder / "Data", std::errc::is_a_directory},
        {folder / "nowhere/station", std::errc::no_such_file_or_directory},
    };
    for (const Case& c : cases) {
        const FileResult<std::string> text = Files::ReadText(c.path);
        const FileResult<std::vector<std::uint8_t>> bytes = Files::ReadBytes(c.path);
        ASSERT_FALSE(text.Ok()) << c.path;
        ASSERT_FALSE(bytes.Ok()) << c.path;
        EXPECT_EQ(text.Code(), c.code) << c.path;
        EXPECT_NE(text.Error().find("\"" + c.path + "\""), std::string::npos) << text.Error();
        // The cause is looked up from the error code instead of being spelled out, so the check
        // follows the wording of the library in use.
        EXPECT_NE(text.Error().find(std::make_error_code(c.code).message()), std::string::npos) << text.Error();
        EXPECT_EQ(bytes.Error(), text.Error());
        EXPECT_EQ(text.ValueOr("fallback"), "fallback");
        // A failed result can be used in two ways: ValueOr gives the fallback, while Value()
        // throws a runtime_error carrying the same text as Error().
        try {
            (void)text.Value();
            ADD_FAILURE() << "Value() of a failed read did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(e.what(), text.Error());
        }
    }
}

// The shop's data manager logs "DataManager: Save failed. " + what() and rethrows; what() must say what failed.
TEST_F(FilesTest, ThrowIfFailedPassesTheMessageOn) {
    // The parent folder does not exist, and WriteText reports that instead of creating it.
    const std::string target = folder / "nowhere/StackData.txt";
    const FileStatus status = Files::WriteText(target, "{}");
    ASSERT_FALSE(status.Ok());
    try {
        status.ThrowIfFailed();
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), "Could not write \"" + target + "\": No such file or directory");
    }
    // On success ThrowIfFailed does nothing, so callers can chain it to every write.
    EXPECT_NO_THROW(Files::WriteText(folder / "StackData.txt", "{}").ThrowIfFailed());
}

enum class WriteFailure { ReadOnlyFolder, FileSizeLimit, TargetIsFolder, MissingFolder };

const char* NameOf(WriteFailure failure) {
    switch (failure) {
        case WriteFailure::ReadOnlyFolder: return "ReadOnlyFolder";
        case WriteFailure::FileSizeLimit: return "FileSizeLimit";
        case WriteFailure::TargetIsFolder: return "TargetIsFolder";
        case WriteFailure::MissingFolder: return "MissingFolder";
    }
    return "Unknown";
}

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of raw bytes.
void PrintTo(WriteFailure failure, std::ostream* out) { *out << NameOf(failure); }
// Becomes the last part of the test's name, as in
// Files/FailedWrite.IsReportedAndLeavesThePreviousFileWhole/MissingFolder. The names must be
// unique and free of spaces and punctuation.
std::string Name(const ::testing::TestParamInfo<WriteFailure>& info) { return NameOf(info.param); }

// Every way a write can fail must be reported, and must leave what was there before untouched: the previous
// file byte for byte, and no temporary file beside it.
class FailedWrite : public ::testing::TestWithParam<WriteFailure> {
protected:
    // The order of these members matters: folder is built from root and target from folder, and
    // members are initialised in the order of declaration.
    TempFolder root;
    std::string folder = root / "Data";
    std::string target = folder + "/save.json";
    const std::string previous = "[{\"paramaterName\":\"moneyCount\",\"parameterValue\":\"40\"}]";
    // 64 KiB, well above the 1024-byte limit used below, so the limited write cannot finish.
    const std::string replacement = std::string(64 * 1024, 'n');
};

// Tries to create a file instead of looking at the mode bits, because a privileged process passes
// those bits anyway. The probe is removed again, so it does not show up in the later comparison of
// listings.
bool FolderBlocksWrites(const std::string& folder) {
    const std::string probe = folder + "/probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return true;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return false;
}

// Shares the exit code with the error numbers the child reports, so it has to be a value that none
// of them uses.
constexpr int kCannotDropPrivileges = 255;

// Root ignores folder permissions, so the write is made by a child that has become the unprivileged user
// "nobody"; the child sends back the error text through a pipe and the error number as its exit code.
std::optional<FileStatus> WriteAsNobody(const std::string& target, const std::string& text) {
    // An empty optional means that the experiment could not be made, which is different from a
    // FileStatus holding a failed write.
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        // The group goes first: once the user id is no longer root's, the process may not change
        // its group any more.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(kCannotDropPrivileges);
        }
        const FileStatus status = Files::WriteText(target, text);
        const std::string& error = status.Error();
        (void)!::write(channel[1], error.data(), error.size());
        ::_exit(status.Ok() ? 0 : status.Code().value());
    }
    ::close(channel[1]);
    std::string error;
    char chunk[512];
    // The loop ends when the last write end is closed, which is why the parent closes its own copy
    // first. Reading before waiting also keeps the child from blocking on a full pipe.
    for (ssize_t n; (n = ::read(channel[0], chunk, sizeof chunk)) > 0;) error.append(chunk, static_cast<size_t>(n));
    ::close(channel[0]);
    int wait = 0;
    ::waitpid(child, &wait, 0);
    if (!WIFEXITED(wait) || WEXITSTATUS(wait) == kCannotDropPrivileges) {
        return std::nullopt;
    }
    if (WEXITSTATUS(wait) == 0) {
        return FileStatus{};
    }
    // Rebuilds the child's status on this side. On Linux, exit code 13 in the generic category
    // compares equal to std::errc::permission_denied, which the test checks for.
    return FileStatus::Failure(std::error_code(WEXITSTATUS(wait), std::generic_category()), error);
}

TEST_P(FailedWrite, IsReportedAndLeavesThePreviousFileWhole) {
    fs::create_directory(folder);
    TempFolder::Write(target, previous);
    switch (GetParam()) {
        // The outer folder is opened to everybody so that the unprivileged child can reach the
        // inner one; 0555 then allows entering and listing it but not creating files.
        case WriteFailure::ReadOnlyFolder:
            ::chmod(root.Path().c_str(), 0755);
            ::chmod(folder.c_str(), 0555);
            break;
        // The target becomes a folder with a file in it, so the test can also tell whether the
        // failed write emptied or replaced it.
        case WriteFailure::TargetIsFolder:
            fs::remove(target);
            fs::create_directory(target);
            TempFolder::Write(target + "/inside", previous);
            break;
        case WriteFailure::MissingFolder:
            fs::remove_all(folder);
            break;
        case WriteFailure::FileSizeLimit:
            break;
    }
    // Taken after the case is set up, so only the write can cause a difference. With MissingFolder
    // the inner listing fails and becomes an empty list, both here and at the end.
    const std::vector<std::string> before = Files::List(root.Path()).ValueOr({});
    const std::vector<std::string> beforeInside = Files::List(folder).ValueOr({});

    FileStatus status;
    if (GetParam() == WriteFailure::FileSizeLimit) {
        FileSizeLimit limit(1024);   // fails part-way through the temporary file
        status = Files::WriteText(target, replacement);
    } else if (GetParam() == WriteFailure::ReadOnlyFolder && !FolderBlocksWrites(folder)) {
        // Reached only if the probe could create a file despite mode 0555, as it can for root.
        const std::optional<FileStatus> unprivileged = WriteAsNobody(target, replacement);
        if (!unprivileged) {
            ::chmod(folder.c_str(), 0755);
            GTEST_SKIP() << "privileged process that cannot become an ordinary user: folder permissions block "
                            "nothing here; the other cases still fail writes";
        }
        status = *unprivileged;
    } else {
        status = Files::WriteText(target, replacement);
    }
    ::chmod(folder.c_str(), 0755);

    // A failed assertion returns from the test here, so the folder has been made writable again
    // beforehand.
    ASSERT_FALSE(status.Ok());
    // The message must name the path the caller passed, not that of a temporary file.
    EXPECT_NE(status.Error().find("\"" + target + "\""), std::string::npos) << status.Error();
    if (GetParam() == WriteFailure::FileSizeLimit) {
        EXPECT_EQ(status.Code(), std::errc::file_too_large) << status.Error();
    }
    if (GetParam() == WriteFailure::ReadOnlyFolder) {
        EXPECT_EQ(status.Code(), std::errc::permission_denied) << status.Error();
    }
    if (GetParam() == WriteFailure::TargetIsFolder) {
        EXPECT_TRUE(Files::IsFolder(target));
        EXPECT_EQ(TempFolder::Read(target + "/inside"), previous);
    } else if (GetParam() == WriteFailure::MissingFolder) {
        EXPECT_FALSE(fs::exists(folder));
    } else {
        EXPECT_EQ(TempFolder::Read(target), previous);
    }
    EXPECT_EQ(Files::List(root.Path()).ValueOr({}), before);
    EXPECT_EQ(Files::List(folder).ValueOr({}), beforeInside) << "a temporary file was left behind";
}

// TEST_P bodies run only through an instantiation; this one runs the test above once per failure
// kind.
INSTANTIATE_TEST_SUITE_P(Files, FailedWrite,
                         ::testing::Values(WriteFailure::ReadOnlyFolder, WriteFailure::FileSizeLimit,
                                           WriteFailure::TargetIsFolder, WriteFailure::MissingFolder),
                         Name);

// A process that dies in the middle of a write (here: killed by SIGXFSZ at the size limit) must not have
// touched the file it was replacing.
TEST_F(FilesTest, WriteKilledHalfwayLeavesThePreviousFile) {
    const std::string target = folder / "player.tm";
    TempFolder::Write(target, "previous save");
    // The child tries to write 1 MiB. A result of -1 means that it was not stopped midway, and the
    // checks after it would then prove nothing.
    const pid_t child =
        ChildProcess::KilledMidWrite([&target] { (void)Files::WriteText(target, std::string(1 << 20, 'z')); });
    ASSERT_NE(child, -1) << "the write was not interrupted by the size limit";
    EXPECT_EQ(TempFolder::Read(target), "previous save");

    // The dead writer's temporary file is hidden and does not get in the way of the next write.
    for (const std::string& name : Files::List(folder.Path()).Value()) {
        if (name != "player.tm") {
            EXPECT_EQ(name.front(), '.') << name;
        }
    }
    ASSERT_TRUE(Files::WriteText(target, "next save").Ok());
    EXPECT_EQ(TempFolder::Read(target), "next save");
}

TEST_F(FilesTest, ListAnswersSortedNamesOfFilesAndFolders) {
    for (const char* name : {"b.tillora", "a.tm", "B", "settings.json"}) TempFolder::Write(folder / name, "x");
    fs::create_directory(folder / "Data");
    TempFolder::Write(folder / "Data/inner", "x");
    // Names sort by byte value, so capitals come before small letters: "B" and "Data" precede
    // "a.tm". The file inside Data is absent because listing does not descend.
    EXPECT_EQ(Files::List(folder.Path()).Value(),
              (std::vector<std::string>{"B", "Data", "a.tm", "b.tillora", "settings.json"}));
    EXPECT_EQ(Files::List(folder / "Data").Value(), std::vector<std::string>{"inner"});

    // An empty folder gives a successful empty list, whereas a missing one gives an error, so
    // callers can tell them apart.
    fs::create_directory(folder / "Empty");
    EXPECT_TRUE(Files::List(folder / "Empty").Value().empty());
    const auto missing = Files::List(folder / "Missing");
    EXPECT_EQ(missing.Code(), std::errc::no_such_file_or_directory);
    EXPECT_FALSE(Files::List(folder / "B").Ok());   // a file is not a folder
}

TEST_F(FilesTest, DeleteRemovesFilesAndEmptyFoldersButNothingMore) {
    TempFolder::Write(folder / "player.tillora", "x");
    fs::create_directory(folder / "Empty");
    fs::create_directory(folder / "Full");
    TempFolder::Write(folder / "Full/keep", "x");

    EXPECT_TRUE(Files::Delete(folder / "player.tillora").Ok());
    EXPECT_FALSE(fs::exists(folder / "player.tillora"));
    EXPECT_TRUE(Files::Delete(folder / "player.tillora").Ok());   // already gone
    EXPECT_TRUE(Files::Delete(folder / "Empty").Ok());
    EXPECT_FALSE(fs::exists(folder / "Empty"));

    // A folder with content is refused as a whole: the error names it and the file inside
    // survives.
    const FileStatus full = Files::Delete(folder / "Full");
    EXPECT_FALSE(full.Ok());
    EXPECT_NE(full.Error().find(folder / "Full"), std::string::npos);
    EXPECT_EQ(TempFolder::Read(folder / "Full/keep"), "x");
}

TEST_F(FilesTest, CreateFolderMakesMissingParentsAndRefusesAFileInTheWay) {
    EXPECT_TRUE(Files::CreateFolder(folder / "a/b/Data").Ok());
    EXPECT_TRUE(Files::IsFolder(folder / "a/b/Data"));
    EXPECT_TRUE(Files::CreateFolder(folder / "a/b/Data").Ok());   // already there

    TempFolder::Write(folder / "file", "x");
    // A file blocks the call both as the last part of the path and as a parent, and is left
    // unchanged in both cases.
    EXPECT_FALSE(Files::CreateFolder(folder / "file").Ok());
    EXPECT_FALSE(Files::CreateFolder(folder / "file/sub").Ok());
    EXPECT_EQ(TempFolder::Read(folder / "file"), "x");
}

TEST_F(FilesTest, ExistsMeansAFileAndIsFolderMeansAFolder) {
    TempFolder::Write(folder / "file", "x");
    fs::create_directory(folder / "dir");
    struct Case {
        std::string path;
        bool exists;
        bool isFolder;
    };
    // Exists is narrower than fs::exists: it answers false for a folder. A path that runs through
    // a file, such as "file/below", is simply absent for both questions.
    const Case cases[] = {
        {folder / "file", true, false},
        {folder / "dir", false, true},
        {folder / "missing", false, false},
        {folder / "file/below", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Exists(c.path), c.exists) << c.path;
        EXPECT_EQ(Files::IsFolder(c.path), c.isFolder) << c.path;
    }
}

TEST(FilesCombine, JoinsWithExactlyOneSlash) {
    struct Case {
        const char* first;
        const char* second;
        const char* joined;
    };
    // Trailing slashes of the first part shrink to one, an empty part adds no slash, and an
    // absolute second part replaces the first altogether.
    const Case cases[] = {
        {"/data", "Data", "/data/Data"},     {"/data/", "Data", "/data/Data"}, {"/data//", "Data", "/data/Data"},
        {"/", "settings.json", "/settings.json"}, {"", "Data", "Data"},        {"/data", "", "/data"},
        {"/data", "/abs/file", "/abs/file"}, {"rel", "x", "rel/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Files::Combine(c.first, c.second), c.joined) << c.first << " + " << c.second;
    }
    EXPECT_EQ(Files::Combine("/data", "Data", "station"), "/data/Data/station");
}

}  // namespace
}  // namespace platform

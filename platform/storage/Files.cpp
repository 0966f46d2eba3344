/*
 * Reads whole files, replaces files in one step and handles folders through POSIX calls and
 * std::filesystem, returning failures as values that name the path. Both write methods go through
 * WriteAtomically, which fills a hidden temporary beside the target and renames it over the
 * target, so readers see either the old content or the new. The temporary's name carries the
 * writer's PID; the first write to a folder uses it to remove what ended processes left there.
 * Durability decides whether the data is synced before the rename or handed to DiskSync after it.
 */
#include "platform/storage/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "platform/storage/DiskSync.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Quoted(const fs::path& path) { return "\"" + path.string() + "\""; }

FileStatus Fail(std::string_view action, const fs::path& path, std::error_code code) {
    return FileStatus::Failure(code, std::string(action) + " " + Quoted(path) + ": " + code.message());
}

// Call directly after the failing system call: errno is captured here, before building the message
// can change it.
FileStatus FailErrno(std::string_view action, const fs::path& path) {
    return Fail(action, path, std::error_code(errno, std::generic_category()));
}

// Closes on scope exit unless released; close errors matter only on the write path, which checks them itself.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    // Hands the descriptor to the caller and leaves -1, so the destructor does not close the same
    // number again.
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

// Buffer is a string or a byte vector; the bytes are appended unchanged. An empty file gives an
// empty buffer, not a failure.
template <typename Buffer>
FileResult<Buffer> ReadWhole(const fs::path& path) {
    int fd = -1;
    do {
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return FailErrno("Could not read", path);
    }
    Descriptor file(fd);
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        return FailErrno("Could not read", path);
    }
    // Opening a folder read-only succeeds, so it has to be refused here.
    if (S_ISDIR(info.st_mode)) {
        return Fail("Could not read", path, std::make_error_code(std::errc::is_a_directory));
    }
    Buffer buffer;
    // The size is only a hint for the allocation: the file may change while it is read, and some
    // special files report 0. The loop below reads until end of file regardless.
    if (info.st_size > 0) {
        buffer.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return FailErrno("Could not read", path);
        }
        if (n == 0) {
            break;
        }
        buffer.insert(buffer.end(), chunk, chunk + n);
    }
    return buffer;
}

// Loops because write may accept only part of the data. On false, errno still holds the cause for
// the caller's FailErrno.
bool WriteAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// With a ten-digit PID and counter the longest name is 1 + 200 + 5 + 10 + 1 + 10 = 227 bytes.
constexpr std::size_t kTemporaryBaseLimit = 200;   // keeps temporary names under the 255-byte name limit
constexpr std::string_view kTemporaryMark = ".tmp-";

// A hidden name beside the target, unique within the process and among processes.
fs::path TemporaryPath(const fs::path& folder, const fs::path& name) {
    static std::atomic<unsigned> counter{0};
    std::string base = name.string().substr(0, kTemporaryBaseLimit);
    // For "save.dat", PID 4321 and counter 0 this gives ".save.dat.tmp-4321-0". TemporaryWriter
    // parses this format, so the two must change together.
    return folder / ("." + base + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++));
}

// The decimal number TemporaryPath writes: digits without a leading zero, at most `limit`.
std::optional<unsigned long long> Decimal(std::string_view digits, unsigned long long limit) {
    // Nineteen digits always fit in 64 bits, so the sum below cannot overflow before it is
    // compared with the limit.
    if (digits.empty() || digits.size() > 19 || (digits.size() > 1 && digits.front() == '0')) {
        return std::nullopt;
    }
    unsigned long long value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value <= limit ? std::optional(value) : std::nullopt;
}

// The writer's PID when the name is exactly one TemporaryPath makes.
std::optional<pid_t> TemporaryWriter(std::string_view name) {
    // Parsed from the end, because the base may itself hold dashes and digits.
    // ".save.dat.tmp-4321-0" splits into counter "0", PID "4321" and head ".save.dat.tmp-", whose
    // base is 14 - 5 - 1 = 8 characters long.
    const std::size_t counterDash = name.rfind('-');
    if (counterDash == std::string_view::npos || !Decimal(name.substr(counterDash + 1), UINT_MAX)) {
        return std::nullopt;
    }
    const std::string_view rest = name.substr(0, counterDash);
    const std::size_t lastNonDigit = rest.find_last_not_of("0123456789");
    if (lastNonDigit == std::string_view::npos) {
        return std::nullopt;
    }
    const std::optional<unsigned long long> pid = Decimal(rest.substr(lastNonDigit + 1), INT_MAX);
    const std::string_view head = rest.substr(0, lastNonDigit + 1);   // "." base ".tmp-"
    // PID 0 is refused because kill would take it as the caller's own process group.
    if (!pid || *pid == 0 || !head.ends_with(kTemporaryMark) || head.front() != '.') {
        return std::nullopt;
    }
    // A head of only ".tmp-" wraps around to a huge size, which the upper limit below rejects.
    const std::size_t baseSize = head.size() - kTemporaryMark.size() - 1;
    if (baseSize == 0 || baseSize > kTemporaryBaseLimit) {
        return std::nullopt;
    }
    return static_cast<pid_t>(*pid);
}

// Signal 0 delivers nothing and only checks that the process exists. A PID taken over by a new
// process counts as alive, so its leftover stays.
bool ProcessIsGone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }   // EPERM: it exists

// Each folder is swept once per process, before its first write: later temporaries are this process's own.
void SweepBeforeFirstWrite(const fs::path& folder) {
    static std::mutex guard;
    static std::set<std::string> swept;
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    // Made absolute and normalized so that "saves" and "./saves" count as one folder; if that
    // fails, the path is used as given.
    const std::string key = (ec ? folder : absolute).lexically_normal().string();
    {
        // The lock covers only the set, not the sweep, so another thread may write to the folder
        // while it is being swept.
        std::lock_guard lock(guard);
        if (!swept.insert(key).second) {
            return;
        }
    }
    Files::RemoveStaleTemporaries(folder);
}

void SyncFolder(const fs::path& folder) {
    // Makes the rename itself durable; the old file is whole either way, so a failure here is not reported.
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The order matters: permissions, data, sync and close all finish on the temporary before the
// rename. A failure up to and including the rename removes the temporary and leaves the target as
// it was.
FileStatus WriteAtomically(const fs::path& path, const std::uint8_t* data, std::size_t size,
                           Files::Durability durability) {
    const bool syncNow = durability == Files::Durability::Now;
    const fs::path name = path.filename();
    // A path such as "saves/" has an empty file name, and "." and ".." name folders, so none can
    // be a target.
    if (name.empty() || name == "." || name == "..") {
        return Fail("Could not write", path, std::make_error_code(std::errc::invalid_argument));
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");

    SweepBeforeFirstWrite(folder);

    struct stat previous {};
    const bool hadFile = ::stat(path.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);

    fs::path temporary;
    int fd = -1;
    // O_EXCL refuses a name that already exists, and each attempt takes a new counter value. Only
    // a taken name or an interrupted call is tried again; other errors, such as a missing folder,
    // end the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryPath(folder, name);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST && errno != EINTR) {
            break;
        }
    }
    if (fd < 0) {
        return FailErrno("Could not write", path);
    }
    Descriptor file(fd);
    // The failure is built as the argument, before close and unlink can overwrite errno.
    auto abandon = [&](FileStatus failure) {
        ::close(file.Release());
        ::unlink(temporary.c_str());
        return failure;
    };

    // The rename puts a new file in the old one's place, so the old mode is copied over. fchmod is
    // needed because the umask cuts the mode given to open.
    if (hadFile && ::fchmod(fd, previous.st_mode & 07777) != 0) {
        return abandon(FailErrno("Could not write", path));
    }
    if (!WriteAll(fd, data, size)) {
        return abandon(FailErrno("Could not write", path));
    }
    // Must come before the rename, or a power cut could leave the target's name on a file whose
    // data never reached the disk.
    if (syncNow && ::fsync(fd) != 0) {
        return abandon(FailErrno("Could not write", path));
    }
    // Close can report a delayed write error, so the target is not replaced until it succeeds. The
    // descriptor is released first and is not closed again on failure.
    if (::close(file.Release()) != 0) {
        const FileStatus failure = FailErrno("Could not write", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    // Both names are in one folder, hence normally on one file system, where rename replaces the
    // target in a single step.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const FileStatus failure = FailErrno("Could not replace", path);
        ::unlink(temporary.c_str());
        return failure;
    }
    if (syncNow) {
        SyncFolder(folder);
    } else {
        DiskSync::Schedule(path);
    }
    return {};
}

}  // namespace

// True for whatever is not a folder, devices included. Symbolic links are followed, so a dangling
// link gives false, as does a status error.
bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    return !ec && fs::exists(status) && !fs::is_directory(status);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

FileResult<std::string> Files::ReadText(const fs::path& path) { return ReadWhole<std::string>(path); }

FileResult<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    return ReadWhole<std::vector<std::uint8_t>>(path);
}

FileStatus Files::WriteText(const fs::path& path, std::string_view text, Durability durability) {
    return WriteAtomically(path, reinterpret_cast<const std::uint8_t*>(text.data()), text.size(), durability);
}

FileStatus Files::WriteBytes(const fs::path& path, std::span<const std::uint8_t> bytes, Durability durability) {
    return WriteAtomically(path, bytes.data(), bytes.size(), durability);
}

int Files::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    // A folder that cannot be listed counts as empty, so a failed sweep does not stop the write
    // that started it.
    for (const std::string& name : List(folder).ValueOr({})) {
        const std::optional<pid_t> writer = TemporaryWriter(name);
        if (!writer || !ProcessIsGone(*writer)) {
            continue;
        }
        const fs::path path = folder / name;
        struct stat info {};
        // lstat does not follow links, so a symbolic link with a matching name is left alone.
        if (::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::unlink(path.c_str()) == 0) {
            ++removed;
        }
    }
    return removed;
}

FileResult<std::vector<std::string>> Files::List(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        return Fail("Could not list", folder, ec);
    }
    std::vector<std::string> names;
    // A failed increment turns the iterator into the end iterator, so the loop stops and the check
    // after it reports the error instead of a partial list.
    for (const fs::directory_iterator end; it != end; it.increment(ec)) {
        names.push_back(it->path().filename().string());
    }
    if (ec) {
        return Fail("Could not list", folder, ec);
    }
    // Directory order is unspecified; sorting gives callers a stable one.
    std::sort(names.begin(), names.end());
    return names;
}

FileStatus Files::Delete(const fs::path& path) {
    std::error_code ec;
    // Removing a path that does not exist sets no error and so counts as success; a folder that is
    // not empty fails.
    fs::remove(path, ec);
    if (ec) {
        return Fail("Could not delete", path, ec);
    }
    return {};
}

FileStatus Files::CreateFolder(const fs::path& path) {
    std::error_code ec;
    fs::create_directories(path, ec);
    if (ec) {
        return Fail("Could not create the folder", path, ec);
    }
    // Checked separately so that success means the path really is a folder; one that existed
    // before is fine.
    if (!fs::is_directory(path, ec)) {
        return Fail("Could not create the folder", path, std::make_error_code(std::errc::not_a_directory));
    }
    return {};
}

// An absolute second part replaces the first: "a" and "/b" give "/b". If either part is empty, the
// other is returned unchanged.
std::string Files::Combine(std::string_view first, std::string_view second) {
    if (first.empty() || (!second.empty() && second.front() == '/')) {
        return std::string(second);
    }
    if (second.empty()) {
        return std::string(first);
    }
    std::string joined(first);
    // Trailing slashes collapse, so "a//" and "b" give "a/b". Stopping at one character keeps the
    // root: "/" and "b" give "/b".
    while (joined.size() > 1 && joined.back() == '/') {
        joined.pop_back();
    }
    if (joined.back() != '/') {
        joined += '/';
    }
    joined += second;
    return joined;
}

}  // namespace platform

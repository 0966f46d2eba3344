#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/FileResult.h"

namespace platform {

// Whole-file access. Writes go to a temporary file in the target's folder, which is flushed to disk (see
// Durability) and renamed over the target: a failed or interrupted write leaves the previous file as it was. A writer killed
// mid-write leaves its temporary behind; the first write of a process into a folder first removes those.
// Failures are answered, never thrown; FileResult::Value and FileStatus::ThrowIfFailed turn them into exceptions.
class Files {
public:
    static bool Exists(const std::filesystem::path& path);     // a file, not a folder
    static bool IsFolder(const std::filesystem::path& path);

    static FileResult<std::string> ReadText(const std::filesystem::path& path);
    static FileResult<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    // When a write reaches the disk. Either way the file is replaced whole by a rename before the call returns,
    // so a reader sees the new bytes at once and a killed process loses nothing. Now syncs the file and its
    // folder inside the call; Background leaves that to DiskSync (within about a second), so a power cut may
    // lose the last second of writes.
    enum class Durability { Now, Background };

    // An existing file keeps its permissions; a new one gets 0666 less the umask. The folder must exist.
    static FileStatus WriteText(const std::filesystem::path& path, std::string_view text,
                                Durability durability = Durability::Now);
    static FileStatus WriteBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes,
                                 Durability durability = Durability::Now);

    // Removes the temporary files of writes into the folder whose writing process is gone: regular files named
    // exactly as this class names them (".NAME.tmp-PID-N") whose PID no process has. Anything else stays, and so
    // does the file of a process that now has a reused PID. Answers how many went; failures only leave files.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    // Names of the entries (files and folders) directly inside the folder, sorted by byte value.
    static FileResult<std::vector<std::string>> List(const std::filesystem::path& folder);

    // Removes a file or an empty folder; a path with nothing there is a success.
    static FileStatus Delete(const std::filesystem::path& path);
    // Creates the folder and any missing parents; an existing folder is a success.
    static FileStatus CreateFolder(const std::filesystem::path& path);

    // Joins with exactly one "/" between the parts; an absolute second part replaces the first.
    static std::string Combine(std::string_view first, std::string_view second);
    template <typename... Rest>
    static std::string Combine(std::string_view first, std::string_view second, Rest&&... rest) {
        return Combine(Combine(first, second), std::forward<Rest>(rest)...);
    }
};

}  // namespace platform

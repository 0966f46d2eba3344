#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialization/SaveStream.h"

namespace Talemoot {

// Narrative save files in the app's persistent data folder: "<folder>/<name>.tm", each one binary
// object stream whose root is the saved record. Every entry point applies the save-name rule
// first; the reader builds only the classes a stream of T may hold and checks every length,
// count and reference, so a foreign or damaged file is refused, never half-read.
class SaveSystem {
public:
    static constexpr std::string_view extension = ".tm";
    static constexpr std::string_view last_save_id = "last_save_tm";

    // Writes the stream of data under the name, replacing the file only once the whole stream is
    // on disk (a failed write keeps the old file). False, logged as "Error Saving Data ...", when
    // writing fails; false without a log for a refused name.
    template <class T>
    static bool SaveFile(const std::string& filename, const T& data) {
        if (!IsValidFilename(filename)) return false;
        try {
            auto bytes = platform::SaveStream::Write(data);
            if (!bytes) return SaveFailed(bytes.Error());
            return WriteFile(filename, bytes.Value());
        } catch (const std::exception& e) {
            return SaveFailed(e.what());
        }
    }

    // The root of the named file when it is a T; null when the name is refused or the file is
    // missing (silently), or when its content is faulty (logged as "Error Loading Data ...").
    template <class T>
    static std::shared_ptr<T> LoadFile(const std::string& filename) {
        if (!DoesFileExist(filename)) return nullptr;
        try {
            std::vector<uint8_t> bytes;
            if (!ReadFile(filename, bytes)) return nullptr;
            auto read = platform::SaveStream::Read<T>(bytes);
            if (!read) return LoadFailed<T>(filename, read.Error());
            return std::make_shared<T>(std::move(read).Value());
        } catch (const std::exception& e) {
            return LoadFailed<T>(filename, e.what());
        }
    }

    // Deletes the named file; false for a refused name (never a path outside the folder) or
    // when there is no such file.
    static bool DeleteFile(const std::string& filename);
    static bool DoesFileExist(const std::string& filename);
    static void SetLastSave(const std::string& filename);
    static std::string GetLastSave();   // "" when none (or no acceptable name) is stored
    // Names of the ".tm" files in the folder, in listing order, each once; a file whose name is
    // not an acceptable save name ("a.b.tm") is not listed.
    static std::vector<std::string> GetAllSave();
    // Not blank, and without ".", "/" or NUL.
    static bool IsValidFilename(std::string_view filename);
    static std::string GetFilePath(const std::string& filename);

private:
    static bool WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes);
    static bool ReadFile(const std::string& filename, std::vector<uint8_t>& bytes);
    static bool SaveFailed(const std::string& error);
    static void LogLoadError(const std::string& error);
    template <class T>
    static std::shared_ptr<T> LoadFailed(const std::string& filename, const std::string& error) {
        LogLoadError("\"" + GetFilePath(filename) + "\": " + error);
        return nullptr;
    }
};

}  // namespace Talemoot

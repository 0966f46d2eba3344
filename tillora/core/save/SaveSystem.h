#pragma once
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/serialization/SaveStream.h"

namespace Tillora {

// Save files in the app's persistent data folder: "<folder>/<name>.tillora", each one binary
// object stream whose root is the saved object. Every entry point applies the name rule first.
class SaveSystem {
public:
    static constexpr std::string_view extension = ".tillora";
    static constexpr std::string_view last_save_id = "last_save_tillora";

    // Writes the stream of data under the name, replacing the file only once the whole stream is
    // on disk. False (logged as "Error Saving Data ...") when the name is refused or writing fails.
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

    // The root of the named file when it is a T; null when the name is refused, the file is
    // missing, or its content is faulty (logged as "Error Loading Data "PATH": ...").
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

    static bool DeleteFile(const std::string& filename);
    static bool DoesFileExist(const std::string& filename);
    static void SetLastSave(const std::string& filename);
    static std::string GetLastSave();   // "" when none (or no acceptable name) is stored
    // Names whose file exists under exactly that name, in folder order, each once.
    static std::vector<std::string> GetAllSave();
    // Not blank, and without ".", "/" or NUL.
    static bool IsValidFilename(std::string_view filename);
    static std::string GetFilePath(const std::string& filename);

private:
    static bool WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes);
    static bool ReadFile(const std::string& filename, std::vector<uint8_t>& bytes);
    static bool SaveFailed(const std::string& error);
    static void LogLoadError(const std::string& error);
    // A fault of the named file's content: logged with the file's path before it.
    template <class T>
    static std::shared_ptr<T> LoadFailed(const std::string& filename, const std::string& error) {
        LogLoadError("\"" + GetFilePath(filename) + "\": " + error);
        return nullptr;
    }
};

}  // namespace Tillora

#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/serialization/SaveStream.h"

namespace platform {

// One kind of save file in the persistent data folder: "<folder>/<name><extension>", each one
// binary object stream whose root is the saved object, and the name of the last save kept in
// the stored settings under last_save_key. Every entry point applies the save-name rule
// (SaveName) first. Writes replace a file only once the whole stream is on disk; the reader
// builds only the classes a stream of T may hold and checks every length, count and reference.
// Faults are logged at the given level as "Error Saving Data ..." and "Error Loading Data ...".
class SaveFiles {
public:
    SaveFiles(std::string_view extension, std::string_view last_save_key, LogLevel level)
        : extension_(extension), last_save_key_(last_save_key), level_(level) {}

    // False when the name is refused (silently) or writing fails (logged).
    template <class T>
    bool Save(const std::string& filename, const T& data) const {
        if (!IsValid(filename)) return false;
        try {
            auto bytes = SaveStream::Write(data);
            if (!bytes) return SaveFailed(bytes.Error());
            return WriteFile(filename, bytes.Value());
        } catch (const std::exception& e) {
            return SaveFailed(e.what());
        }
    }

    // The root of the named file when it is a T; null when the name is refused or the file is
    // missing (silently), or when its content is faulty or a folder stands in its place (logged
    // with the file's path).
    template <class T>
    std::shared_ptr<T> Load(const std::string& filename) const {
        if (!Exists(filename)) {
            ReportFolderInPlace(filename);
            return nullptr;
        }
        try {
            std::vector<uint8_t> bytes;
            if (!ReadFile(filename, bytes)) return nullptr;
            auto read = SaveStream::Read<T>(bytes);
            if (!read) return LoadFailed<T>(filename, read.Error());
            return std::make_shared<T>(std::move(read).Value());
        } catch (const std::exception& e) {
            return LoadFailed<T>(filename, e.what());
        }
    }

    // False for a refused name (never a path outside the folder) or when there is no such file.
    bool Delete(const std::string& filename) const;
    bool Exists(const std::string& filename) const;
    void SetLastSave(const std::string& filename) const;
    std::string GetLastSave() const;   // "" when none (or no acceptable name) is stored
    // Names of the files of this kind in the folder, in listing order, each once; a file whose
    // name is not itself a save name ("a.b<extension>") is not listed.
    std::vector<std::string> List() const;
    std::string PathOf(const std::string& filename) const;
    static bool IsValid(std::string_view filename);

private:
    bool WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes) const;
    bool ReadFile(const std::string& filename, std::vector<uint8_t>& bytes) const;
    bool SaveFailed(const std::string& error) const;
    void LogLoadError(const std::string& error) const;
    void ReportFolderInPlace(const std::string& filename) const;
    template <class T>
    std::shared_ptr<T> LoadFailed(const std::string& filename, const std::string& error) const {
        LogLoadError("\"" + PathOf(filename) + "\": " + error);
        return nullptr;
    }

    std::string extension_;
    std::string last_save_key_;
    LogLevel level_;
};

}  // namespace platform

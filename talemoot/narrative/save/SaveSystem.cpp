/*
 * Handles narrative save files on disk: it checks names, builds paths, reads and writes raw bytes,
 * lists saves and remembers the last one. Failed reads, writes and deletes are logged and reported
 * as false instead of being thrown, so callers must check the result.
 */
#include "talemoot/narrative/save/SaveSystem.h"

#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SaveName.h"
#include "platform/storage/StoredSettings.h"

namespace Talemoot {

bool SaveSystem::IsValidFilename(std::string_view filename) { return platform::SaveName::IsValid(filename); }

std::string SaveSystem::GetFilePath(const std::string& filename) {
    return platform::PersistentData::Path() + "/" + filename + std::string(extension);
}

bool SaveSystem::DoesFileExist(const std::string& filename) {
    // The name is tested first, so a refused name is never turned into a path to probe.
    return IsValidFilename(filename) && platform::Files::Exists(GetFilePath(filename));
}

bool SaveSystem::DeleteFile(const std::string& filename) {
    // A missing file also returns false, but without a log message.
    if (!DoesFileExist(filename)) return false;
    auto status = platform::Files::Delete(GetFilePath(filename));
    if (!status) platform::Log::Info("Error Deleting Data " + status.Error());
    return status.Ok();
}

void SaveSystem::SetLastSave(const std::string& filename) {
    if (IsValidFilename(filename)) platform::StoredSettings::SetString(last_save_id, filename);
}

// A settings file edited by hand may hold any text; only an acceptable name counts.
std::string SaveSystem::GetLastSave() {
    std::string name = platform::StoredSettings::GetString(last_save_id, "");
    return IsValidFilename(name) ? name : "";
}

std::vector<std::string> SaveSystem::GetAllSave() {
    std::vector<std::string> names;
    auto listed = platform::Files::List(platform::PersistentData::Path());
    if (!listed) return names;
    std::unordered_set<std::string> seen;
    for (const std::string& entry : listed.Value()) {
        // An entry of just ".tm" is skipped because it would leave no name. "slot1.tm" has 8
        // characters and keeps the first 5, "slot1".
        if (entry.size() <= extension.size() || !entry.ends_with(extension)) continue;
        std::string name = entry.substr(0, entry.size() - extension.size());
        // DoesFileExist applies the name rule again to the shortened name, and the set keeps a
        // repeated entry from being offered twice.
        if (seen.count(name) || !DoesFileExist(name)) continue;
        seen.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

bool SaveSystem::WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes) {
    // The name is not tested here; the caller must have checked it.
    auto status = platform::Files::WriteBytes(GetFilePath(filename), bytes);
    if (!status) return SaveFailed(status.Error());
    return true;
}

bool SaveSystem::ReadFile(const std::string& filename, std::vector<uint8_t>& bytes) {
    auto read = platform::Files::ReadBytes(GetFilePath(filename));
    if (!read) {
        LogLoadError(read.Error());
        return false;
    }
    // Reached only on success, so a failed read leaves the caller's buffer untouched.
    bytes = std::move(read).Value();
    return true;
}

// Returns false in every case, so a failing writer can log and return in one statement.
bool SaveSystem::SaveFailed(const std::string& error) {
    platform::Log::Info("Error Saving Data " + error);
    return false;
}

void SaveSystem::LogLoadError(const std::string& error) { platform::Log::Info("Error Loading Data " + error); }

}  // namespace Talemoot

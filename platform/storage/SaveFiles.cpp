/*
 * Maps save names to files in the persistent data folder and moves raw bytes in and out of them,
 * while the templates in the header turn objects into those bytes and back. Exists, SetLastSave
 * and GetLastSave check the name themselves; PathOf, WriteFile and ReadFile do not, so their
 * callers must have done so. Failed file operations end in a log line at the level given to the
 * constructor.
 */
#include "platform/storage/SaveFiles.h"

#include <unordered_set>

#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/SaveName.h"
#include "platform/storage/StoredSettings.h"

namespace platform {

bool SaveFiles::IsValid(std::string_view filename) { return SaveName::IsValid(filename); }

std::string SaveFiles::PathOf(const std::string& filename) const {
    return PersistentData::Path() + "/" + filename + extension_;
}

bool SaveFiles::Exists(const std::string& filename) const { return IsValid(filename) && Files::Exists(PathOf(filename)); }

bool SaveFiles::Delete(const std::string& filename) const {
    // Files::Delete counts a missing path as success and would also remove an empty folder, so
    // only this check makes those cases answer false.
    if (!Exists(filename)) return false;
    auto status = Files::Delete(PathOf(filename));
    if (!status) Log::Write(level_, "Error Deleting Data " + status.Error());
    return status.Ok();
}

void SaveFiles::SetLastSave(const std::string& filename) const {
    if (IsValid(filename)) StoredSettings::SetString(last_save_key_, filename);
}

// A settings file edited by hand may hold any text; only an acceptable name counts.
std::string SaveFiles::GetLastSave() const {
    std::string name = StoredSettings::GetString(last_save_key_, "");
    return IsValid(name) ? name : "";
}

std::vector<std::string> SaveFiles::List() const {
    std::vector<std::string> names;
    auto listed = Files::List(PersistentData::Path());
    if (!listed) return names;
    std::unordered_set<std::string> seen;
    for (const std::string& entry : listed.Value()) {
        // With ".tm", "farm.tm" yields "farm", while an entry that is just ".tm" has no name left
        // and is skipped.
        if (entry.size() <= extension_.size() || !entry.ends_with(extension_)) continue;
        std::string name = entry.substr(0, entry.size() - extension_.size());
        // Exists drops folders and names the rule refuses, such as "a.b" from "a.b.tm".
        if (seen.count(name) || !Exists(name)) continue;
        seen.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

bool SaveFiles::WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes) const {
    auto status = Files::WriteBytes(PathOf(filename), bytes);
    if (!status) return SaveFailed(status.Error());
    return true;
}

bool SaveFiles::ReadFile(const std::string& filename, std::vector<uint8_t>& bytes) const {
    // On failure the caller's buffer stays untouched.
    auto read = Files::ReadBytes(PathOf(filename));
    if (!read) {
        LogLoadError(read.Error());
        return false;
    }
    bytes = std::move(read).Value();
    return true;
}

bool SaveFiles::SaveFailed(const std::string& error) const {
    Log::Write(level_, "Error Saving Data " + error);
    return false;
}

void SaveFiles::LogLoadError(const std::string& error) const { Log::Write(level_, "Error Loading Data " + error); }

// A folder is no missing file: what was saved there cannot be read, as with a damaged file.
void SaveFiles::ReportFolderInPlace(const std::string& filename) const {
    // Load comes here after Exists said no, which is also its answer for a folder.
    if (IsValid(filename) && Files::IsFolder(PathOf(filename))) {
        LogLoadError("\"" + PathOf(filename) + "\": a folder stands where the save file belongs");
    }
}

}  // namespace platform

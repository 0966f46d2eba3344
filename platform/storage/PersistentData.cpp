#include "platform/storage/PersistentData.h"

#include <cstdlib>
#include <optional>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {

namespace fs = std::filesystem;

namespace {

struct Folder {
    std::string chosen;                   // empty: the default applies
    std::optional<std::string> resolved;  // set once the folder is known to exist
    bool reported = false;                // a failure to create it is logged once per choice
    std::uint64_t generation = 0;
};

Folder& Current() {
    static Folder folder;
    return folder;
}

std::string Normalised(const fs::path& folder) {
    std::error_code ec;
    fs::path absolute = fs::absolute(folder, ec);
    if (ec) {
        absolute = folder;
    }
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') {
        text.pop_back();
    }
    return text;
}

const char* NonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
}

}  // namespace

void PersistentData::SetPath(const fs::path& folder) {
    Folder& current = Current();
    current.chosen = folder.empty() ? std::string() : Normalised(folder);
    current.resolved.reset();
    current.reported = false;
    ++current.generation;
}

std::string PersistentData::Path() {
    Folder& current = Current();
    if (current.resolved) {
        return *current.resolved;
    }
    std::string path = current.chosen.empty() ? DefaultPath() : current.chosen;
    const FileStatus created = Files::CreateFolder(path);
    if (created) {
        current.resolved = path;
        // Opening the folder is the start of a run: a run that only reads still clears what killed writers left.
        Files::RemoveStaleTemporaries(path);
    } else if (!current.reported) {
        // The path is still answered: the file operations on it then report their own failures.
        Log::Error("PersistentData: " + created.Error());
        current.reported = true;
    }
    return path;
}

std::uint64_t PersistentData::Generation() { return Current().generation; }

std::string PersistentData::DefaultPath() {
    if (const char* dir = NonEmptyEnv("FARM_DATA_DIR")) {
        return Normalised(dir);
    }
    if (const char* home = NonEmptyEnv("HOME")) {
        return Normalised(fs::path(home) / ".local/share/shearing-farm");
    }
    return Normalised(fs::path("shearing-farm-data"));
}

}  // namespace platform

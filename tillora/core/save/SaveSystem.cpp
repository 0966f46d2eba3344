/*
 * Maps save names to files in the persistent data folder, lists and deletes those files, and moves
 * their raw bytes. IsValidFilename is the gate: existence checks, deletion, listing and the
 * remembered last save all pass through it, while WriteFile and ReadFile use the name as given, so
 * it must have been accepted before. Failures are logged and come back as false or an empty
 * result.
 */
#include "tillora/core/save/SaveSystem.h"

#include <cstdint>
#include <unordered_set>

#include "platform/storage/Files.h"
#include "platform/storage/PersistentData.h"
#include "platform/storage/StoredSettings.h"

namespace Tillora {

namespace {

bool EndsWith(std::string_view text, std::string_view tail) {
    // The length test comes first because the unsigned subtraction would wrap for a text shorter
    // than the tail.
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The Unicode white-space characters, as a name made only of them counts as blank.
bool IsWhiteSpace(uint32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Reads one UTF-8 character; a malformed byte is taken alone (and is not white space).
uint32_t NextCharacter(std::string_view text, size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start a
    // character, such as a stray continuation byte.
    size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size()) {
        ++i;
        return 0xFFFD;
    }
    // The shift leaves just the lead's payload bits, and each following byte adds six more. For E3
    // 80 80 the length is 3, the mask 0x0F and c starts at 3; two rounds give 0xC0, then 0x3000,
    // the ideographic space.
    uint32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next >> 6) != 0x2) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (next & 0x3F);
    }
    i += length;
    return c;
}

bool IsBlank(std::string_view text) {
    // An empty text never enters the loop and so counts as blank, which makes IsValidFilename
    // refuse it.
    for (size_t i = 0; i < text.size();) {
        if (!IsWhiteSpace(NextCharacter(text, i))) return false;
    }
    return true;
}

}  // namespace

bool SaveSystem::IsValidFilename(std::string_view filename) {
    if (IsBlank(filename)) return false;
    // The explicit length 3 keeps the NUL in the set; without it the view would end there and a
    // name with an embedded NUL would pass.
    return filename.find_first_of(std::string_view("./\0", 3)) == std::string_view::npos;
}

std::string SaveSystem::GetFilePath(const std::string& filename) {
    return platform::PersistentData::Path() + "/" + filename + std::string(extension);
}

bool SaveSystem::DoesFileExist(const std::string& filename) {
    return IsValidFilename(filename) && platform::Files::Exists(GetFilePath(filename));
}

bool SaveSystem::DeleteFile(const std::string& filename) {
    // False covers a refused name, a missing file and a failed deletion, but only the last is
    // logged.
    if (!DoesFileExist(filename)) return false;
    auto status = platform::Files::Delete(GetFilePath(filename));
    if (!status) platform::Log::Error("Error Deleting Data " + status.Error());
    return status.Ok();
}

void SaveSystem::SetLastSave(const std::string& filename) {
    // A refused name leaves the earlier remembered one in place.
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
        if (!EndsWith(entry, extension)) continue;
        // Names hold no dot, so the first dot ends the name. "farm.tillora" gives "farm";
        // "a.b.tillora" gives "a", which is listed only if "a.tillora" exists too, and then once
        // thanks to `seen`. ".tillora" gives an empty name, which DoesFileExist refuses.
        std::string name = entry.substr(0, entry.find('.'));
        if (seen.count(name) || !DoesFileExist(name)) continue;
        seen.insert(name);
        names.push_back(std::move(name));
    }
    return names;
}

bool SaveSystem::WriteFile(const std::string& filename, const std::vector<uint8_t>& bytes) {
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
    // Reached only after a successful read, so a failure leaves the caller's buffer as it was.
    bytes = std::move(read).Value();
    return true;
}

bool SaveSystem::SaveFailed(const std::string& error) {
    platform::Log::Error("Error Saving Data " + error);
    return false;
}

void SaveSystem::LogLoadError(const std::string& error) { platform::Log::Error("Error Loading Data " + error); }

}  // namespace Tillora

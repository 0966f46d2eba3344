/*
 * Fills codes such as "[i:gold]" in narrative text with values from the saved record. ReplaceCodes
 * first collects the codes of the original text, then looks each one up through GetCodeValue and
 * replaces it throughout a copy.
 */
#include "talemoot/narrative/manager/NarrativeTool.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {

namespace {

// The shortest text that reads back as the same float ("1.5", "0.1", "3").
std::string FloatText(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    // A failed conversion gives "0" rather than a half-filled buffer.
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

// The cast is needed because isalnum is undefined for negative char values.
bool IsWord(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The length of the code "[k:id]" (one word character, a colon, word characters) starting at `at`,
// 0 when none starts there.
size_t CodeLengthAt(const std::string& text, size_t at) {
    // The shortest code, such as "[i:x]", has 5 characters, so this size test also covers the
    // fixed indexes after it.
    if (at + 5 > text.size() || text[at] != '[' || !IsWord(text[at + 1]) || text[at + 2] != ':') return 0;
    size_t end = at + 3;
    while (end < text.size() && IsWord(text[end])) ++end;
    if (end == at + 3 || end >= text.size() || text[end] != ']') return 0;
    // For "[i:gold]" at 0, end stops at 7 and the length is 8.
    return end + 1 - at;
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search resumes after the inserted text, so a value that contains its own code cannot
    // loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string NarrativeTool::ReplaceCodes(const std::string& txt) {
    std::vector<std::string> found;
    for (size_t at = 0; at < txt.size();) {
        const size_t length = CodeLengthAt(txt, at);
        if (length == 0) {
            ++at;
            continue;
        }
        found.push_back(txt.substr(at, length));
        at += length;
    }
    if (found.empty()) return txt;
    std::string result = txt;
    // A code of unknown kind has an empty value and so vanishes from the text.
    for (const std::string& c : found) ReplaceAll(result, c, GetCodeValue(c));
    return result;
}

std::string NarrativeTool::GetCodeValue(const std::string& code) {
    const size_t colon = code.find(':');
    // The size test keeps size() - 2 below from wrapping around.
    if (code.size() < 3 || colon == std::string::npos) return "";
    const std::string inner = code.substr(1, code.size() - 2);
    const size_t split = inner.find(':');
    std::string kind = inner.substr(0, split);
    const std::string id = inner.substr(split + 1);
    // Only the kind ignores case: "[I:Gold]" gives kind "i" and id "Gold".
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    const NarrativeData* record = NarrativeData::Get();
    if (kind == "i") return std::to_string(record ? record->GetCustomInt(id) : 0);
    if (kind == "f") return FloatText(record ? record->GetCustomFloat(id) : 0.0f);
    if (kind == "s") return record ? record->GetCustomString(id) : std::string();
    return "";
}

}  // namespace Talemoot

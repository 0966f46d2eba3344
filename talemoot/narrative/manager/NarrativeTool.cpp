#include "talemoot/narrative/manager/NarrativeTool.h"

#include <cctype>
#include <charconv>
#include <regex>
#include <vector>

#include "talemoot/narrative/save/NarrativeData.h"

namespace Talemoot {

namespace {

// The shortest text that reads back as the same float ("1.5", "0.1", "3").
std::string FloatText(float value) {
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string NarrativeTool::ReplaceCodes(const std::string& txt) {
    static const std::regex code(R"(\[\w:\w+\])");
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(txt.begin(), txt.end(), code); it != std::sregex_iterator(); ++it) {
        found.push_back(it->str());
    }
    if (found.empty()) return txt;
    std::string result = txt;
    for (const std::string& c : found) ReplaceAll(result, c, GetCodeValue(c));
    return result;
}

std::string NarrativeTool::GetCodeValue(const std::string& code) {
    const size_t colon = code.find(':');
    if (code.size() < 3 || colon == std::string::npos) return "";
    const std::string inner = code.substr(1, code.size() - 2);
    const size_t split = inner.find(':');
    std::string kind = inner.substr(0, split);
    const std::string id = inner.substr(split + 1);
    for (char& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    const NarrativeData* record = NarrativeData::Get();
    if (kind == "i") return std::to_string(record ? record->GetCustomInt(id) : 0);
    if (kind == "f") return FloatText(record ? record->GetCustomFloat(id) : 0.0f);
    if (kind == "s") return record ? record->GetCustomString(id) : std::string();
    return "";
}

}  // namespace Talemoot

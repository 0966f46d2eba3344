#include "platform/serialization/NrbfTypeName.h"

#include <vector>

namespace platform {

std::string NrbfTypeName::StripLibraries(std::string_view name) {
    // Brackets open an argument list ("[["), one argument inside a list, an array rank ("[]",
    // "[,]") or something else; a comma inside an argument starts its library name.
    enum class Bracket { ArgList, Arg, Other };
    std::vector<Bracket> open;
    std::string out;
    out.reserve(name.size());
    size_t i = 0;
    while (i < name.size()) {
        const char c = name[i];
        if (c == '[') {
            const char next = i + 1 < name.size() ? name[i + 1] : '\0';
            if (next == '[') {
                open.push_back(Bracket::ArgList);
            } else if (!open.empty() && open.back() == Bracket::ArgList) {
                open.push_back(Bracket::Arg);
            } else {
                open.push_back(Bracket::Other);
            }
            out += c;
            ++i;
        } else if (c == ']') {
            if (!open.empty()) open.pop_back();
            out += c;
            ++i;
        } else if (c == ',' && open.empty()) {
            break;   // library of the outermost type
        } else if (c == ',' && open.back() == Bracket::Arg) {
            // Skip the library up to the bracket that closes this argument.
            int depth = 0;
            while (i < name.size() && !(name[i] == ']' && depth == 0)) {
                if (name[i] == '[') ++depth;
                if (name[i] == ']') --depth;
                ++i;
            }
        } else {
            out += c;
            ++i;
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string NrbfTypeName::Generic(std::string_view name, std::initializer_list<std::string_view> qualifiedArgs) {
    std::string out(name);
    out += '`';
    out += std::to_string(qualifiedArgs.size());
    out += '[';
    bool first = true;
    for (std::string_view arg : qualifiedArgs) {
        if (!first) out += ',';
        first = false;
        out += '[';
        out += arg;
        out += ']';
    }
    out += ']';
    return out;
}

}  // namespace platform

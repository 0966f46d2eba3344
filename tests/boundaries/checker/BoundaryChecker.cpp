#include "tests/boundaries/checker/BoundaryChecker.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "tests/boundaries/checker/FolderPath.h"
#include "tests/boundaries/checker/IncludeReader.h"

namespace boundaries {
namespace {

const char* const kTestSupport = "tests/support";  // shared by every test executable

bool IsSource(const std::filesystem::path& file) {
    static const std::vector<std::string> kinds = {".h", ".hpp", ".inl", ".cpp", ".cc"};
    return std::find(kinds.begin(), kinds.end(), file.extension().string()) != kinds.end();
}

// Whether text[at] cannot be part of a CMake word: out of range, a blank or a parenthesis.
bool EndsWord(const std::string& text, size_t at) {
    return at >= text.size() || std::isspace(static_cast<unsigned char>(text[at])) || text[at] == '(' || text[at] == ')';
}

// The line of a module's CMakeLists.txt that names `word`; 1 if none does.
int LineNaming(const std::filesystem::path& file, const std::string& word) {
    std::ifstream in(file);
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            if ((at == 0 || EndsWord(text, at - 1)) && EndsWord(text, at + word.size())) {
                return line;
            }
        }
    }
    return 1;
}

}  // namespace

BoundaryChecker::BoundaryChecker(std::filesystem::path root, const ModuleMap& map, const LayerRules& rules)
    : root(std::move(root)), map(map), rules(rules) {}

std::vector<Violation> BoundaryChecker::Check() const {
    std::vector<Violation> out;
    filesChecked = 0;
    for (const MapTarget& target : map.Targets()) {
        if (!target.tests) {
            CheckLinks(target, out);
        }
        const std::filesystem::path folder = root / target.folder;
        if (!std::filesystem::is_directory(folder)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (!entry.is_regular_file() || !IsSource(entry.path())) {
                continue;
            }
            const std::string file = entry.path().lexically_relative(root).generic_string();
            if (map.Owner(file) == &target) {  // a deeper folder's target checks its own
                CheckSource(target, file, out);
            }
        }
    }
    std::sort(out.begin(), out.end(), [](const Violation& a, const Violation& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return out;
}

void BoundaryChecker::CheckLinks(const MapTarget& module, std::vector<Violation>& out) const {
    const std::string cmake = module.folder + "/CMakeLists.txt";
    std::vector<std::string> links = module.links;
    links.insert(links.end(), module.privateLinks.begin(), module.privateLinks.end());
    for (const std::string& link : links) {
        const MapTarget* linked = map.Find(link);
        if (!linked) {
            continue;
        }
        std::string broken = rules.Broken(module.folder, linked->folder);
        if (linked->tests) {
            broken = "only tests link test executables";
        }
        if (!broken.empty()) {
            out.push_back({cmake, LineNaming(root / cmake, link), module.name + " links " + link + ": " + broken});
        }
    }
}

void BoundaryChecker::CheckSource(const MapTarget& owner, const std::string& file,
                                  std::vector<Violation>& out) const {
    ++filesChecked;
    std::ifstream in(root / file);
    for (const Include& include : IncludeReader::Read(in)) {
        const std::string header = Resolve(file, include.path, include.quoted);
        std::string message = Judge(owner, file, header);
        if (!message.empty()) {
            out.push_back({file, include.line, "includes \"" + include.path + "\"" + message});
        }
    }
}

// Empty when `from` may include `header`, else the rest of the message after the include.
std::string BoundaryChecker::Judge(const MapTarget& owner, const std::string& from, const std::string& header) const {
    // A library of test helpers under tests/ may include its own headers.
    if (!owner.tests && !Within(owner.folder, "tests") && Within(header, "tests")) {
        return ": only tests include tests/";
    }
    if (const std::string broken = rules.Broken(from, header); !broken.empty()) {
        return ": " + broken;
    }
    const MapTarget* target = map.Owner(header);
    if (!target || target == &owner || DependsOn(owner, *target) || (owner.tests && Within(header, kTestSupport))) {
        return {};
    }
    return " of " + target->name + ", which " + owner.name + " does not depend on";
}

bool BoundaryChecker::DependsOn(const MapTarget& owner, const MapTarget& header) const {
    // Everything the owner links, then only the public links of what is reached.
    std::vector<std::string> reached = owner.links;
    reached.insert(reached.end(), owner.privateLinks.begin(), owner.privateLinks.end());
    for (size_t next = 0; next < reached.size(); ++next) {
        if (reached[next] == header.name) {
            return true;
        }
        if (const MapTarget* linked = map.Find(reached[next])) {
            for (const std::string& link : linked->links) {
                if (std::find(reached.begin(), reached.end(), link) == reached.end()) {
                    reached.push_back(link);
                }
            }
        }
    }
    return false;
}

// The include as a path from the root: "..." beside the including file when it is there, as the
// compiler looks first; otherwise from the root, the one include folder every target shares.
std::string BoundaryChecker::Resolve(const std::string& from, const std::string& include, bool quoted) const {
    if (quoted) {
        const std::filesystem::path beside = (std::filesystem::path(from).parent_path() / include).lexically_normal();
        if (std::filesystem::exists(root / beside)) {
            return beside.generic_string();
        }
    }
    return std::filesystem::path(include).lexically_normal().generic_string();
}

}  // namespace boundaries

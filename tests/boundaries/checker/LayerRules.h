#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace boundaries {

// Which folders a folder never includes (cmake/Layers.txt), one rule a line:
//   <folder>: <folders> [except <folders>]
// A rule binds the folder's tests as well, and bans the banned folders' tests with them.
class LayerRules {
public:
    // Throws std::runtime_error naming the file and line of a rule it cannot read.
    static LayerRules Load(const std::filesystem::path& file);

    // The rule a source at `from` breaks by including `to` ("tillora/core never includes
    // tillora/ui"); empty when it breaks none.
    std::string Broken(const std::string& from, const std::string& to) const;

private:
    struct Rule {
        std::string folder;
        std::vector<std::string> banned;
        std::vector<std::string> spared;
    };
    std::vector<Rule> rules;
};

}  // namespace boundaries

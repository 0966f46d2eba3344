#include "tests/boundaries/checker/LayerRules.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/boundaries/checker/FolderPath.h"

namespace boundaries {
namespace {

bool AnyHolds(const std::vector<std::string>& folders, const std::string& path) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return WithinOrItsTests(path, folder); });
}

}  // namespace

LayerRules LayerRules::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    LayerRules layers;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string folder;
        if (!(words >> folder) || folder[0] == '#') {
            continue;
        }
        Rule rule;
        rule.folder = folder.substr(0, folder.size() - 1);
        std::vector<std::string>* into = &rule.banned;
        for (std::string word; words >> word;) {
            if (word == "except") {
                into = &rule.spared;
            } else {
                into->push_back(word);
            }
        }
        if (folder.back() != ':' || rule.folder.empty() || rule.banned.empty()) {
            throw std::runtime_error(file.string() + ":" + std::to_string(line) +
                                     ": expected <folder>: <folders> [except <folders>]");
        }
        layers.rules.push_back(std::move(rule));
    }
    return layers;
}

std::string LayerRules::Broken(const std::string& from, const std::string& to) const {
    for (const Rule& rule : rules) {
        if (!WithinOrItsTests(from, rule.folder) || AnyHolds(rule.spared, from)) {
            continue;
        }
        for (const std::string& banned : rule.banned) {
            if (WithinOrItsTests(to, banned)) {
                std::string broken = rule.folder + " never includes " + banned;
                for (const std::string& spared : rule.spared) {
                    broken += (&spared == &rule.spared.front() ? " (except " : ", ") + spared;
                }
                return rule.spared.empty() ? broken : broken + ")";
            }
        }
    }
    return {};
}

}  // namespace boundaries

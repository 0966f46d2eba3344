/*
 * Turns each rule line into a folder, its banned folders and its spared ones, then tests one
 * include at a time against them in file order. Broken stops at the first ban that applies, so one
 * include gives at most one message.
 */
#include "tests/boundaries/checker/LayerRules.h"

#include <algorithm>

#include "tests/boundaries/checker/FolderPath.h"
#include "tests/boundaries/checker/WordLines.h"

namespace boundaries {
namespace {

bool AnyHolds(const std::vector<std::string>& folders, const std::string& path) {
    return std::any_of(folders.begin(), folders.end(),
                       [&](const std::string& folder) { return WithinOrItsTests(path, folder); });
}

}  // namespace

LayerRules LayerRules::Load(const std::filesystem::path& file) {
    LayerRules layers;
    for (const WordLine& line : WordLines::Read(file)) {
        const std::string& folder = line.words[0];
        Rule rule;
        // Cuts the last character before it is known to be a colon; the check below rejects the
        // line if it was not.
        rule.folder = folder.substr(0, folder.size() - 1);
        WordLines::Split(line.words, 1, "except", rule.banned, rule.spared);
        if (folder.back() != ':' || rule.folder.empty() || rule.banned.empty()) {
            throw WordLines::Malformed(file, line.number, "<folder>: <folders> [except <folders>]");
        }
        layers.rules.push_back(std::move(rule));
    }
    return layers;
}

std::string LayerRules::Broken(const std::string& from, const std::string& to) const {
    for (const Rule& rule : rules) {
        // Spared folders excuse the including side, not the included one: the rule is skipped for
        // a source inside them.
        if (!WithinOrItsTests(from, rule.folder) || AnyHolds(rule.spared, from)) {
            continue;
        }
        for (const std::string& banned : rule.banned) {
            if (WithinOrItsTests(to, banned)) {
                std::string broken = rule.folder + " never includes " + banned;
                for (const std::string& spared : rule.spared) {
                    // Comparing addresses finds the first spared folder, which opens the bracket.
                    broken += (&spared == &rule.spared.front() ? " (except " : ", ") + spared;
                }
                return rule.spared.empty() ? broken : broken + ")";
            }
        }
    }
    return {};
}

}  // namespace boundaries

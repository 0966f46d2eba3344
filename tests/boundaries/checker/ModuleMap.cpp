/*
 * Reads target lines into a list kept in file order and answers lookups by scanning it. Find and
 * Owner hand out pointers into that list, so a later Add may leave them dangling.
 */
#include "tests/boundaries/checker/ModuleMap.h"

#include "tests/boundaries/checker/FolderPath.h"
#include "tests/boundaries/checker/WordLines.h"

namespace boundaries {

ModuleMap ModuleMap::Load(const std::filesystem::path& file) {
    ModuleMap map;
    for (const WordLine& line : WordLines::Read(file)) {
        const std::vector<std::string>& words = line.words;
        MapTarget target;
        target.tests = words[0] == "tests";
        // A target with no links is accepted: three words are enough.
        if ((words[0] != "module" && !target.tests) || words.size() < 3) {
            throw WordLines::Malformed(file, line.number, "<module|tests> <target> <folder> <links>... [PRIVATE <links>...]");
        }
        target.name = words[1];
        target.folder = words[2];
        WordLines::Split(words, 3, "PRIVATE", target.links, target.privateLinks);
        map.Add(std::move(target));
    }
    return map;
}

void ModuleMap::Add(MapTarget target) {
    targets.push_back(std::move(target));
}

const MapTarget* ModuleMap::Find(const std::string& name) const {
    for (const MapTarget& target : targets) {
        if (target.name == name) {
            return &target;
        }
    }
    return nullptr;
}

const MapTarget* ModuleMap::Owner(const std::string& path) const {
    const MapTarget* owner = nullptr;
    for (const MapTarget& target : targets) {
        // The longest folder wins, so with platform and platform/core a file in platform/core goes
        // to the latter; on equal folders the first target stays.
        if (Within(path, target.folder) && (!owner || target.folder.size() > owner->folder.size())) {
            owner = &target;
        }
    }
    return owner;
}

}  // namespace boundaries

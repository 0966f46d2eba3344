#include "tests/boundaries/checker/ModuleMap.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "tests/boundaries/checker/FolderPath.h"

namespace boundaries {

ModuleMap ModuleMap::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    ModuleMap map;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        std::istringstream words(text);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#') {
            continue;
        }
        MapTarget target;
        target.tests = kind == "tests";
        if ((kind != "module" && !target.tests) || !(words >> target.name >> target.folder)) {
            throw std::runtime_error(file.string() + ":" + std::to_string(line) +
                                     ": expected <module|tests> <target> <folder> <links>... [PRIVATE <links>...]");
        }
        std::vector<std::string>* into = &target.links;
        for (std::string link; words >> link;) {
            if (link == "PRIVATE") {
                into = &target.privateLinks;
            } else {
                into->push_back(link);
            }
        }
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
        if (Within(path, target.folder) && (!owner || target.folder.size() > owner->folder.size())) {
            owner = &target;
        }
    }
    return owner;
}

}  // namespace boundaries

#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace boundaries {

// A module (farm_module) or a test executable (farm_tests): its folder and what it links.
struct MapTarget {
    bool tests = false;
    std::string name;
    std::string folder;               // relative to the source root
    std::vector<std::string> links;         // modules and outside libraries alike
    std::vector<std::string> privateLinks;  // used by the target itself, not passed on
};

// The targets cmake/Modules.cmake writes to build/module-map.txt, one a line:
//   <module|tests> <target> <folder> <links>... [PRIVATE <links>...]
class ModuleMap {
public:
    // Throws std::runtime_error naming the file and line of anything it cannot read.
    static ModuleMap Load(const std::filesystem::path& file);

    void Add(MapTarget target);
    const std::vector<MapTarget>& Targets() const { return targets; }
    const MapTarget* Find(const std::string& name) const;    // null for outside libraries
    const MapTarget* Owner(const std::string& path) const;   // the deepest folder holding path

private:
    std::vector<MapTarget> targets;
};

}  // namespace boundaries

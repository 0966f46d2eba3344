#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "tests/boundaries/checker/LayerRules.h"
#include "tests/boundaries/checker/ModuleMap.h"

namespace boundaries {

struct Violation {
    std::string file;  // relative to the source root
    int line = 0;
    std::string message;

    std::string Format() const { return file + ":" + std::to_string(line) + ": " + message; }
};

// Checks every source of every module and test executable in the map against the layer rules
// and against what its target depends on. A target may include its own headers, those of the
// modules it links and, through their public links, of everything below them: what the build
// links it with, and what their headers may show of their own dependencies. A module need not
// repeat platform_math because platform_core lists it; should platform_core drop it, each
// include that relied on it is reported here by file and line. Test executables may also
// include tests/support.
class BoundaryChecker {
public:
    BoundaryChecker(std::filesystem::path root, const ModuleMap& map, const LayerRules& rules);

    // Sorted by file and line. Folders without sources, or named by no rule, add nothing.
    std::vector<Violation> Check() const;
    int FilesChecked() const { return filesChecked; }

private:
    void CheckLinks(const MapTarget& module, std::vector<Violation>& out) const;
    void CheckSource(const MapTarget& owner, const std::string& file, std::vector<Violation>& out) const;
    std::string Judge(const MapTarget& owner, const std::string& from, const std::string& header) const;
    bool DependsOn(const MapTarget& owner, const MapTarget& header) const;
    std::string Resolve(const std::string& from, const std::string& include, bool quoted) const;

    std::filesystem::path root;
    const ModuleMap& map;
    const LayerRules& rules;
    mutable int filesChecked = 0;
};

}  // namespace boundaries

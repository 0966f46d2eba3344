// boundary_check --root <source root> --map <module-map.txt> --rules <Layers.txt>
// Prints every include and link that crosses a module boundary; exits 1 if there is one,
// 2 if the map or the rules cannot be read.
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>

#include "tests/boundaries/checker/BoundaryChecker.h"

int main(int argc, char** argv) {
    std::map<std::string, std::string> args;
    for (int i = 1; i + 1 < argc; i += 2) {
        args[argv[i]] = argv[i + 1];
    }
    if (args.size() != 3 || !args.count("--root") || !args.count("--map") || !args.count("--rules")) {
        std::cerr << "usage: boundary_check --root <dir> --map <module-map.txt> --rules <Layers.txt>\n";
        return 2;
    }
    try {
        const boundaries::ModuleMap map = boundaries::ModuleMap::Load(args["--map"]);
        const boundaries::LayerRules rules = boundaries::LayerRules::Load(args["--rules"]);
        if (map.Targets().empty()) {
            std::cerr << args["--map"] << ": names no module\n";
            return 2;
        }
        const boundaries::BoundaryChecker checker(args["--root"], map, rules);
        const std::vector<boundaries::Violation> violations = checker.Check();
        for (const boundaries::Violation& violation : violations) {
            std::cout << violation.Format() << "\n";
        }
        std::cout << "boundary_check: " << checker.FilesChecked() << " sources of " << map.Targets().size()
                  << " targets, " << violations.size() << " crossing a boundary\n";
        return violations.empty() ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 2;
    }
}

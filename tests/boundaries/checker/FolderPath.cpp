/*
 * Decides by text alone whether a path lies in a folder, without asking the file system.
 */
#include "tests/boundaries/checker/FolderPath.h"

namespace boundaries {

bool Within(const std::string& path, const std::string& folder) {
    if (path.size() < folder.size() || path.compare(0, folder.size(), folder) != 0) {
        return false;
    }
    // Equal sizes are tested first, which keeps the index in range.
    return path.size() == folder.size() || path[folder.size()] == '/';
}

bool WithinOrItsTests(const std::string& path, const std::string& folder) {
    return Within(path, folder) || Within(path, "tests/" + folder);
}

}  // namespace boundaries

#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

namespace platform {

// The app's persistent data folder. Chosen by SetPath (the runner's command-line option, or a test's temporary
// folder); when never set, the environment variable "FARM_DATA_DIR"; else "$HOME/.local/share/shearing-farm".
// The folder is created when missing the first time Path() is asked after it was chosen; that first time also
// removes the temporaries that writers killed mid-write left in it (Files::RemoveStaleTemporaries).
class PersistentData {
public:
    static void SetPath(const std::filesystem::path& folder);   // an empty path goes back to the default
    static std::string Path();                                   // absolute, without a trailing "/"

    // Changes with every SetPath; whoever caches data read from the folder compares it to notice a switch.
    static std::uint64_t Generation();

    static std::string DefaultPath();   // what Path() answers when SetPath was never given a folder
};

}  // namespace platform

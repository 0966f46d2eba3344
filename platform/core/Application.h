#pragma once
#include <string>

namespace platform {

// Process-wide application settings the game asks for; the windowed runner honours them.
struct Application {
    static int targetFrameRate;   // -1: the platform default
    static int vSyncCount;        // 0: off
    static const std::string& version();  // the project's version
    static bool isMobilePlatform;
};

}  // namespace platform

/*
 * Gives the process-wide settings their starting values and supplies the version text.
 */
#include "platform/core/Application.h"

#ifndef FARM_VERSION
// Applies only when the build defines none.
#define FARM_VERSION "0.0.0"
#endif

namespace platform {

int Application::targetFrameRate = -1;
int Application::vSyncCount = 1;
bool Application::isMobilePlatform = false;

const std::string& Application::version() {
    static const std::string v = FARM_VERSION;
    return v;
}

}  // namespace platform

#pragma once
#include <memory>
#include <string>
#include <sys/types.h>

namespace platform {

// An Xvfb server of this process's own, on a display number the server picks itself
// (-displayfd), so parallel runs never collide. Stopped (and reaped) on destruction.
class VirtualDisplay {
public:
    // Whether an Xvfb executable is on the PATH.
    static bool Available();
    // Null with the reason in `error` when Xvfb is missing or does not come up within the
    // timeout. The screen is width x height at 24 bits.
    static std::unique_ptr<VirtualDisplay> Start(int width, int height, std::string* error = nullptr,
                                                 int timeoutMilliseconds = 15000);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":7", for DISPLAY.
    const std::string& name() const { return name_; }
    // Points DISPLAY at this server (and the SDL video driver at X11).
    void MakeDefault() const;

private:
    VirtualDisplay() = default;

    pid_t pid_ = -1;
    std::string name_;
};

}  // namespace platform

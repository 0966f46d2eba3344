#pragma once
#include <sys/resource.h>

namespace platform::testing {

// Makes writes beyond `bytes` fail with EFBIG, as a full disk would; this binds root as well, unlike folder
// permissions. SIGXFSZ is ignored meanwhile so the write fails instead of ending the process.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit() { Lift(); }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // Ends the limit before the end of the scope.
    void Lift();

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
    bool active_ = true;
};

}  // namespace platform::testing

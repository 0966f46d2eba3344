/*
 * Lowers only the soft file-size limit and keeps the previous limit and signal handler, so that
 * Lift can put both back.
 */
#include "tests/support/FileSizeLimit.h"

#include <csignal>

namespace platform::testing {

FileSizeLimit::FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    savedHandler_ = std::signal(SIGXFSZ, SIG_IGN);
}

void FileSizeLimit::Lift() {
    // Makes the destructor harmless after an early Lift.
    if (!active_) return;
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, savedHandler_);
    active_ = false;
}

}  // namespace platform::testing

/*
 * Forks children that wait, end at once or are killed by a file-size limit, and reaps each one so
 * that no zombie remains.
 */
#include "tests/support/ChildProcess.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform::testing {

namespace {

// Retries when a signal interrupts the wait. On another error `status` keeps the caller's 0, which
// reads as a normal exit.
pid_t Reaped(pid_t child, int& status) {
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) break;
    }
    return child;
}

}  // namespace

ChildProcess::ChildProcess() : pid_(::fork()) {
    if (pid_ == 0) {
        for (;;) ::pause();
    }
}

ChildProcess::~ChildProcess() {
    // After a failed fork pid_ is -1, and kill(-1) would signal every process it may reach.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        Reaped(pid_, status);
    }
}

pid_t ChildProcess::KilledMidWrite(const std::function<void()>& write) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        // An inherited SIG_IGN would turn the kill into a plain write error.
        std::signal(SIGXFSZ, SIG_DFL);
        write();
        ::_exit(0);
    }
    if (child < 0) return -1;
    int status = 0;
    Reaped(child, status);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ ? child : -1;
}

pid_t ChildProcess::Ended() {
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    int status = 0;
    return child < 0 ? -1 : Reaped(child, status);
}

}  // namespace platform::testing

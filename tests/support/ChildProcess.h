#pragma once
#include <sys/types.h>

#include <functional>

namespace platform::testing {

// Processes for tests of what writers leave behind. KilledMidWrite runs `write` in a child whose files may not
// grow past 4 KB and which dies of SIGXFSZ when one would: a write larger than that is cut off half-way, as a
// kill would cut it. A ChildProcess object is a live process (it waits) until the object goes.
class ChildProcess {
public:
    ChildProcess();
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    pid_t Pid() const { return pid_; }

    // The PID of the child, reaped; -1 when it was not killed mid-write.
    static pid_t KilledMidWrite(const std::function<void()>& write);
    // The PID of a child that has ended and been reaped: no process has it (until the system reuses it).
    static pid_t Ended();

private:
    pid_t pid_;
};

}  // namespace platform::testing

/*
 * Runs Xvfb as a child process and learns its display number through a pipe. Start finds the
 * program, forks, and reads the pipe until a newline or the deadline; the returned object then
 * owns the process, and its destructor stops it. MakeDefault alters this process's environment, so
 * it has to run before SDL's video starts in order to take effect.
 */
#include "platform/backend/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>
#include <vector>

namespace platform {

namespace {

std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty PATH entry means the current directory to a shell; here it is passed over.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// Waits up to `milliseconds` for the child to end; true when it has been reaped.
bool Reap(pid_t pid, int milliseconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (true) {
        int status = 0;
        pid_t r = waitpid(pid, &status, WNOHANG);
        // ECHILD means there is no such child left to wait for, which counts as ended.
        if (r == pid || (r < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() >= until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

// The guard matters because pid_ starts at -1, and kill(-1) would signal every process this user
// may signal. SIGTERM gets three seconds before SIGKILL follows.
void Stop(pid_t pid) {
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    if (!Reap(pid, 3000)) {
        kill(pid, SIGKILL);
        Reap(pid, 3000);
    }
}

}  // namespace

bool VirtualDisplay::Available() { return !FindOnPath("Xvfb").empty(); }

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height, std::string* error,
                                                      int timeoutMilliseconds) {
    const std::string program = FindOnPath("Xvfb");
    if (program.empty()) {
        if (error) *error = "Xvfb is not installed";
        return nullptr;
    }
    int fds[2];
    // Close-on-exec keeps both ends out of other programs this process may start; the child clears
    // it for the write end alone.
    if (pipe2(fds, O_CLOEXEC) != 0) {
        if (error) *error = "cannot make a pipe for Xvfb";
        return nullptr;
    }
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    const std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args{program, "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp",
                                  "-noreset", "+extension", "GLX"};
    // argv points into the strings of args, so args must stay unchanged until exec. Both are built
    // before the fork because allocating in the child is not async-signal-safe.
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Only async-signal-safe calls between fork and exec.
    pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        if (error) *error = "cannot start Xvfb";
        return nullptr;
    }
    if (pid == 0) {
        // The server goes when this process does, even when it is killed.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The write end must survive exec; the server reports its display number on it.
        fcntl(fds[1], F_SETFD, 0);
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
            dup2(devnull, STDERR_FILENO);
        }
        execv(program.c_str(), argv.data());
        // Reached only when exec fails. _exit skips the exit handlers and stdio buffers copied
        // from the parent; the pipe then closes, and the parent reads end of file.
        _exit(127);
    }
    // While the parent held a write end, the read could not see end of file, and a server that
    // died early would cost the full timeout.
    close(fds[1]);

    std::string number;
    // One fixed deadline: interrupted calls and partial reads use up the time left and do not
    // restart it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    bool done = false;
    while (!done) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buffer[32];
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the server ended before naming a display
        // The number may arrive in pieces and only the newline completes it: "1" and then "2\n"
        // give 12.
        for (ssize_t i = 0; i < n; ++i) {
            if (buffer[i] == '\n') {
                done = true;
                break;
            }
            number.push_back(buffer[i]);
        }
    }
    close(fds[0]);
    if (!done || number.empty()) {
        // Covers a timeout, an early exit and an empty number; the child is reaped before
        // returning.
        Stop(pid);
        if (error) *error = "Xvfb did not come up";
        return nullptr;
    }
    std::unique_ptr<VirtualDisplay> display(new VirtualDisplay());
    display->pid_ = pid;
    display->name_ = ":" + number;
    return display;
}

VirtualDisplay::~VirtualDisplay() { Stop(pid_); }

// Existing values are overwritten, and the destructor does not restore them.
void VirtualDisplay::MakeDefault() const {
    setenv("DISPLAY", name_.c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
}

}  // namespace platform

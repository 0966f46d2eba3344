/*
 * Keeps a process-wide list of live captures, which constructors join and destructors leave, and
 * copies each delivered entry into every one of them.
 */
#include "platform/log/LogCapture.h"

#include <algorithm>

namespace platform {

namespace {

// Built on first use, so a capture constructed during static initialisation finds the list ready.
std::vector<LogCapture*>& LiveCaptures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

}  // namespace

LogCapture::LogCapture(Echo echo) : echo(echo) { LiveCaptures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = LiveCaptures();
    // Removes by address rather than popping the last, so captures may end in any order.
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

bool LogCapture::Contains(LogLevel level, std::string_view substring) const {
    return std::any_of(entries.begin(), entries.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(substring) != std::string::npos;
    });
}

bool LogCapture::Contains(std::string_view substring) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const LogEntry& e) { return e.text.find(substring) != std::string::npos; });
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [&](const LogEntry& e) { return e.level == level; }));
}

bool LogCapture::Deliver(LogLevel level, std::string_view text) {
    bool silenced = false;
    for (LogCapture* capture : LiveCaptures()) {
        capture->entries.push_back(LogEntry{level, std::string(text)});
        // The loop does not stop at a silent capture, because the later ones must still receive
        // the entry.
        silenced = silenced || capture->echo == Echo::Silent;
    }
    return silenced;
}

}  // namespace platform

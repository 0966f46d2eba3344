#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace platform {

struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string text;
};

// Collects every log entry written while it lives; captures may nest, and each live one sees every entry.
// A silent capture (the default) keeps the entries off stderr for as long as it lives.
class LogCapture {
public:
    enum class Echo { Silent, ToStderr };

    explicit LogCapture(Echo echo = Echo::Silent);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries; }
    bool Contains(LogLevel level, std::string_view substring) const;
    bool Contains(std::string_view substring) const;   // at any level
    int Count(LogLevel level) const;
    int Count() const { return static_cast<int>(entries.size()); }
    void Clear() { entries.clear(); }

private:
    friend class Log;
    // Hands the entry to every live capture; answers whether one of them silences stderr.
    static bool Deliver(LogLevel level, std::string_view text);

    Echo echo;
    std::vector<LogEntry> entries;
};

}  // namespace platform

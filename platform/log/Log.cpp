/*
 * Offers each entry to the live captures, then writes it to stderr unless one of them is silent.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <string>

#include "platform/log/LogCapture.h"

namespace platform {

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    // Delivery comes before formatting, so captures store the bare text without prefix or newline.
    const bool silenced = LogCapture::Deliver(level, text);
    if (silenced) {
        return;
    }
    // One fwrite per entry so that lines of different writers do not interleave.
    std::string line;
    // The longest prefix, "[warning] ", takes 10 characters and the newline one more.
    line.reserve(text.size() + 12);
    line += '[';
    line += LevelName(level);
    line += "] ";
    line += text;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

std::string_view Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    // Reached only by a value cast from outside the enumerators.
    return "unknown";
}

}  // namespace platform

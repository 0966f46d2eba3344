#pragma once
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// The engine's log. Each entry is one line on stderr, prefixed by its level ("[warning] ...");
// every live LogCapture receives it as well.
class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    static std::string_view LevelName(LogLevel level);   // "info", "warning", "error"
};

}  // namespace platform

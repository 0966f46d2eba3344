#pragma once
#include <chrono>
#include <cstdint>
#include <optional>

namespace platform {

// The kind bits stored with a date-time; LocalAmbiguousDst is a local time in the repeated hour.
enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2, LocalAmbiguousDst = 3 };

// Date and time as the save stream holds it: 100 ns ticks since 0001-01-01 00:00 plus a kind.
struct SaveDateTime {
    static constexpr int64_t kMaxTicks = 3155378975999999999;   // 9999-12-31 23:59:59.9999999
    static constexpr int64_t kUnixEpochTicks = 621355968000000000;
    static constexpr int64_t kTicksPerSecond = 10000000;

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    static SaveDateTime Now();   // local time, kind Local
    static SaveDateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                                  DateTimeKind kind);
    static SaveDateTime FromSystemClock(std::chrono::system_clock::time_point t);   // kind Utc

    // The stream's 64-bit form: ticks in the low 62 bits, kind in the top two.
    uint64_t ToRaw() const;
    // Empty when the ticks lie outside the representable range.
    static std::optional<SaveDateTime> FromRaw(uint64_t raw);

    bool operator==(const SaveDateTime&) const = default;
};

}  // namespace platform

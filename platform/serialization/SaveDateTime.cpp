/*
 * Turns civil fields or a system clock time into 100 ns ticks plus a kind, and packs that pair
 * into one 64-bit value and back. ToRaw and FromRaw undo each other for ticks from 0 to kMaxTicks.
 */
#include "platform/serialization/SaveDateTime.h"

#include <ctime>

namespace platform {

namespace {

// Days from 0001-01-01 to the given civil date of the proleptic Gregorian calendar.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    static constexpr int kBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int64_t py = y - 1;
    // The current year's leap day counts only after February. 1970-01-01 gives 718685 + 492 - 19 +
    // 4 = 719162 days, which as ticks is kUnixEpochTicks. The month indexes the table, so it must
    // be 1 to 12.
    return py * 365 + py / 4 - py / 100 + py / 400 + kBefore[m - 1] + (leap && m > 2 ? 1 : 0) + d - 1;
}

}  // namespace

SaveDateTime SaveDateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                                     DateTimeKind kind) {
    const int64_t days = DaysFromCivil(year, month, day);
    const int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
    return SaveDateTime{seconds * kTicksPerSecond, kind};
}

SaveDateTime SaveDateTime::FromSystemClock(std::chrono::system_clock::time_point t) {
    const auto since = std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>>(
        t.time_since_epoch());
    return SaveDateTime{kUnixEpochTicks + since.count(), DateTimeKind::Utc};
}

SaveDateTime SaveDateTime::Now() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&secs, &local);
    SaveDateTime t = FromSystemClock(now);
    // The whole seconds serve only to find the zone offset; the fraction of a second from now
    // stays in the ticks.
    t.ticks += static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
    t.kind = DateTimeKind::Local;
    return t;
}

uint64_t SaveDateTime::ToRaw() const {
    return static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62);
}

std::optional<SaveDateTime> SaveDateTime::FromRaw(uint64_t raw) {
    const auto ticks = static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull);
    // The mask leaves no negative value, so the upper bound is the only check needed.
    if (ticks > kMaxTicks) return std::nullopt;
    return SaveDateTime{ticks, static_cast<DateTimeKind>(raw >> 62)};
}

}  // namespace platform

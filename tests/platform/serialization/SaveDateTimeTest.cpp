/*
 * Pins the conversions between calendar dates, tick counts and the raw 64-bit form to fixed
 * numbers, then checks that the current time comes back as a local one.
 */
#include "platform/serialization/SaveDateTime.h"

#include <gtest/gtest.h>

using platform::DateTimeKind;
using platform::SaveDateTime;

TEST(SaveDateTime, CivilDatesGiveTheRuntimesTicks) {
    // Values the runtime prints for these dates.
    EXPECT_EQ(SaveDateTime::FromCivil(2020, 6, 2, 3, 4, 5, DateTimeKind::Local).ticks, 637266638450000000);
    EXPECT_EQ(SaveDateTime::FromCivil(1, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks, 0);
    EXPECT_EQ(SaveDateTime::FromCivil(1970, 1, 1, 0, 0, 0, DateTimeKind::Utc).ticks, SaveDateTime::kUnixEpochTicks);
    EXPECT_EQ(SaveDateTime::FromCivil(2000, 3, 1, 0, 0, 0, DateTimeKind::Utc).ticks -
                  SaveDateTime::FromCivil(2000, 2, 28, 0, 0, 0, DateTimeKind::Utc).ticks,
              2 * 86400 * SaveDateTime::kTicksPerSecond);   // 2000 is a leap year
}

TEST(SaveDateTime, RawFormKeepsTheKindInTheTopBits) {
    const SaveDateTime local = SaveDateTime::FromCivil(2020, 6, 2, 3, 4, 5, DateTimeKind::Local);
    // The local kind adds 2^63 to the ticks: 637266638450000000 + 9223372036854775808.
    EXPECT_EQ(local.ToRaw(), 9860638675304775808ull);   // as the runtime writes it
    for (auto kind : {DateTimeKind::Unspecified, DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::LocalAmbiguousDst}) {
        const SaveDateTime t{123456789, kind};
        EXPECT_EQ(SaveDateTime::FromRaw(t.ToRaw()), t);
    }
    // The limit is inclusive: the largest tick count is still accepted, and one more yields an
    // empty result.
    EXPECT_FALSE(SaveDateTime::FromRaw(SaveDateTime::kMaxTicks + 1));
    EXPECT_TRUE(SaveDateTime::FromRaw(SaveDateTime::kMaxTicks));
}

TEST(SaveDateTime, NowIsLocalAndCurrent) {
    const SaveDateTime now = SaveDateTime::Now();
    EXPECT_EQ(now.kind, DateTimeKind::Local);
    // A lower bound rather than an exact value, since the clock differs on each run.
    EXPECT_GT(now.ticks, SaveDateTime::FromCivil(2024, 1, 1, 0, 0, 0, DateTimeKind::Local).ticks);
}

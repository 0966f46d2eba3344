#include "platform/serialization/OrderedDictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/serialization/HashPrimes.h"

using platform::HashPrimes;
using platform::OrderedDictionary;

namespace {

std::vector<std::string> Keys(const OrderedDictionary<std::string, int>& d) {
    std::vector<std::string> keys;
    for (const auto& [k, v] : d) keys.push_back(k);
    return keys;
}

}  // namespace

TEST(OrderedDictionary, AnEntryAddedAfterRemovalsTakesTheMostRecentlyFreedSlot) {
    struct Case {
        const char* what;
        std::vector<std::string> steps;   // "+k" adds, "-k" removes
        std::vector<std::string> order;
    };
    const std::vector<Case> cases = {
        {"adds only", {"+a", "+b", "+c"}, {"a", "b", "c"}},
        {"one hole refilled", {"+a", "+b", "+c", "-b", "+d"}, {"a", "d", "c"}},
        {"holes refilled last-freed first", {"+a", "+b", "+c", "+d", "-b", "-d", "+e", "+f", "+g"},
         {"a", "f", "c", "e", "g"}},
        {"first slot freed", {"+a", "+b", "-a", "+c", "+d"}, {"c", "b", "d"}},
        {"remove of a missing key frees nothing", {"+a", "-z", "+b"}, {"a", "b"}},
        {"all removed then refilled", {"+a", "+b", "-a", "-b", "+c", "+d", "+e"}, {"d", "c", "e"}},
    };
    for (const Case& c : cases) {
        OrderedDictionary<std::string, int> d;
        for (const std::string& s : c.steps) {
            if (s[0] == '+') d.Set(s.substr(1), 0);
            else d.Remove(s.substr(1));
        }
        EXPECT_EQ(Keys(d), c.order) << c.what;
    }
}

TEST(OrderedDictionary, ReplacingKeepsTheSlotAndEveryChangeCountsAVersion) {
    OrderedDictionary<std::string, int> d;
    EXPECT_EQ(d.Version(), 0);
    d.Set("a", 1);
    d.Set("b", 2);
    d.Set("a", 3);   // replace: same place
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*d.Find("a"), 3);
    EXPECT_FALSE(d.Add("a", 9));
    d.Remove("zz");   // nothing removed: no version
    EXPECT_EQ(d.Version(), 3);
    d.Remove("a");
    EXPECT_EQ(d.Version(), 4);
    d.Clear();
    d.Clear();   // the runtime counts a clear of an empty table too
    EXPECT_EQ(d.Version(), 6);
    EXPECT_TRUE(d.Empty());
    EXPECT_EQ(d.Find("b"), nullptr);
}

TEST(OrderedDictionary, BucketCountGrowsThroughTheRuntimesPrimesAndSurvivesClear) {
    OrderedDictionary<int, int> d;
    EXPECT_EQ(d.HashSize(), 0);
    std::vector<int> sizes;
    for (int i = 0; i < 10000; ++i) {
        d.Set(i, i);
        if (sizes.empty() || sizes.back() != d.HashSize()) sizes.push_back(d.HashSize());
    }
    EXPECT_EQ(sizes, (std::vector<int>{3, 7, 17, 37, 89, 197, 431, 919, 1931, 4049, 8419, 17519}));
    // Refilling freed slots does not grow the table.
    for (int i = 0; i < 100; ++i) d.Remove(i);
    for (int i = 0; i < 100; ++i) d.Set(-i - 1, i);
    EXPECT_EQ(d.HashSize(), 17519);
    d.Clear();
    EXPECT_EQ(d.HashSize(), 17519);
    const OrderedDictionary<int, int> sized(10);
    EXPECT_EQ(sized.HashSize(), 11);
}

TEST(OrderedDictionary, RestoreRebuildsTheRuntimesStateAndRefusesRepeatedKeys) {
    OrderedDictionary<std::string, int> d;
    EXPECT_TRUE(d.Restore(41, 7, {{"x", 1}, {"y", 2}}));
    EXPECT_EQ(Keys(d), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(d.Version(), 41);
    EXPECT_EQ(d.HashSize(), 7);
    // A stored size that is not one of the primes becomes the next one, as in the runtime.
    EXPECT_TRUE(d.Restore(1, 8, {{"x", 1}}));
    EXPECT_EQ(d.HashSize(), 11);
    // Past the table a stored size is kept: those the runtime writes there are the search's answers.
    for (int32_t size : {HashPrimes::GetPrime(HashPrimes::kLargestTablePrime + 1), HashPrimes::kMaxPrimeArrayLength}) {
        ASSERT_EQ(HashPrimes::GetPrime(size), size);
        EXPECT_TRUE(d.Restore(1, size, {{"x", 1}}));
        EXPECT_EQ(d.HashSize(), size);
    }
    EXPECT_TRUE(d.Restore(1, HashPrimes::kMaxPrimeArrayLength - 1, {{"x", 1}}));
    EXPECT_EQ(d.HashSize(), HashPrimes::kMaxPrimeArrayLength - 1);
    // More entries than buckets grow the table while restoring.
    std::vector<std::pair<std::string, int>> many;
    for (int i = 0; i < 10; ++i) many.emplace_back(std::to_string(i), i);
    EXPECT_TRUE(d.Restore(0, 3, many));
    EXPECT_EQ(d.HashSize(), 17);
    EXPECT_FALSE(d.Restore(0, 3, {{"x", 1}, {"x", 2}}));
}

TEST(HashPrimes, FollowTheRuntimesSequenceBeyondItsTable) {
    EXPECT_EQ(HashPrimes::GetPrime(0), 3);
    EXPECT_EQ(HashPrimes::GetPrime(7199369), 7199369);
    const int32_t beyond = HashPrimes::GetPrime(7199370);
    EXPECT_GT(beyond, 7199369);
    EXPECT_TRUE(HashPrimes::IsPrime(beyond));
    EXPECT_NE((beyond - 1) % 101, 0);
    EXPECT_EQ(HashPrimes::ExpandPrime(HashPrimes::kMaxPrimeArrayLength - 10), HashPrimes::kMaxPrimeArrayLength);
}

TEST(HashPrimes, DivisionsCountTheTrialDivisionsOfASearch) {
    const int64_t start = HashPrimes::Divisions();
    EXPECT_EQ(HashPrimes::GetPrime(100), 107);   // from the table: no division
    EXPECT_EQ(HashPrimes::Divisions(), start);
    EXPECT_FALSE(HashPrimes::IsPrime(15));   // 3 divides it
    EXPECT_EQ(HashPrimes::Divisions(), start + 1);
    // A prime near the runtime's largest size: every odd divisor up to its root, 23,164 of them.
    EXPECT_EQ(HashPrimes::GetPrime(HashPrimes::kMaxPrimeArrayLength), HashPrimes::kMaxPrimeArrayLength);
    EXPECT_EQ(HashPrimes::Divisions(), start + 1 + 23164);
}

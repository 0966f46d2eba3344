/*
 * Picks bucket counts for hash tables. GetPrime scans a fixed table first and falls back to trial
 * division past its end; ExpandPrime doubles a size and asks GetPrime for the next one from there.
 */
#include "platform/serialization/HashPrimes.h"

#include <iterator>

namespace platform {

namespace {

// Must stay ascending, since GetPrime returns the first entry that is not below min: 8 gives 11.
constexpr int32_t kPrimes[] = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

static_assert(kPrimes[std::size(kPrimes) - 1] == HashPrimes::kLargestTablePrime);

// Primes past the table skip those that hash badly with the runtime's secondary step.
constexpr int32_t kHashPrime = 101;

}  // namespace

bool HashPrimes::IsPrime(int32_t candidate) {
    if ((candidate & 1) == 0) return candidate == 2;
    bool prime = true;
    int64_t divisor = 3;
    for (; prime && divisor * divisor <= candidate; divisor += 2) prime = candidate % divisor != 0;
    divisions_.fetch_add((divisor - 3) / 2, std::memory_order_relaxed);
    return prime;
}

int32_t HashPrimes::GetPrime(int32_t min) {
    for (int32_t p : kPrimes) {
        if (p >= min) return p;
    }
    // Setting the low bit starts the search on an odd number and the step of 2 stays on odd ones;
    // i has 64 bits so that the last step cannot overflow.
    for (int64_t i = min | 1; i < INT32_MAX; i += 2) {
        const auto c = static_cast<int32_t>(i);
        if (IsPrime(c) && (c - 1) % kHashPrime != 0) return c;
    }
    return min;
}

int32_t HashPrimes::ExpandPrime(int32_t oldSize) {
    // Doubled in 64 bits so that a large size does not wrap. Size 7 asks for 14 and gets 17.
    const int64_t newSize = 2 * static_cast<int64_t>(oldSize);
    if (newSize > kMaxPrimeArrayLength && kMaxPrimeArrayLength > oldSize) return kMaxPrimeArrayLength;
    return GetPrime(static_cast<int32_t>(newSize > INT32_MAX ? INT32_MAX : newSize));
}

}  // namespace platform

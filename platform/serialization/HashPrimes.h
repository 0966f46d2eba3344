#pragma once
#include <atomic>
#include <cstdint>

namespace platform {

// The bucket sizes the runtime's hash table grows through. A dictionary stores its bucket count
// in the stream (HashSize), so our tables follow the same sizes to write the same bytes.
class HashPrimes {
public:
    static constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;
    // The last size of the runtime's table; GetPrime up to it is a look-up, past it a search.
    static constexpr int32_t kLargestTablePrime = 7199369;

    // Smallest size of the runtime's sequence that is at least min.
    static int32_t GetPrime(int32_t min);
    // The size after the table with oldSize slots is full.
    static int32_t ExpandPrime(int32_t oldSize);
    static bool IsPrime(int32_t candidate);

    // Trial divisions IsPrime has made in this process: what a search costs, for tests that
    // check a cost does not follow a number read from a file.
    static int64_t Divisions() { return divisions_.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<int64_t> divisions_{0};
};

}  // namespace platform

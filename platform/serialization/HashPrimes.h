#pragma once
#include <cstdint>

namespace platform {

// The bucket sizes the runtime's hash table grows through. A dictionary stores its bucket count
// in the stream (HashSize), so our tables follow the same sizes to write the same bytes.
class HashPrimes {
public:
    static constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;

    // Smallest size of the runtime's sequence that is at least min.
    static int32_t GetPrime(int32_t min);
    // The size after the table with oldSize slots is full.
    static int32_t ExpandPrime(int32_t oldSize);
    static bool IsPrime(int32_t candidate);
};

}  // namespace platform

/*
 * Applies one to four random edits to a copy of a stream, all drawn from the caller's generator,
 * so the same seed repeats the same damage.
 */
#include "tests/support/StreamDamage.h"

#include <cstdlib>
#include <iterator>

namespace platform::testing {

std::vector<std::uint8_t> DamageStream(std::vector<std::uint8_t> b, std::mt19937& rng) {
    // Yields 0 to n - 1, so n must not be 0; the loop stops once the buffer is empty.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    const int edits = 1 + static_cast<int>(pick(4));
    for (int e = 0; e < edits && !b.empty(); ++e) {
        switch (pick(6)) {
            case 0: b[pick(b.size())] ^= static_cast<uint8_t>(1u << pick(8)); break;
            case 1: b[pick(b.size())] = static_cast<uint8_t>(pick(256)); break;
            // The new size is always smaller and may be 0.
            case 2: b.resize(pick(b.size())); break;
            case 3: b.erase(b.begin() + static_cast<long>(pick(b.size()))); break;
            case 4: b.insert(b.begin() + static_cast<long>(pick(b.size())), static_cast<uint8_t>(pick(256))); break;
            default: {
                // A length, count or id replaced by an edge value.
                static constexpr int32_t kEdges[] = {0, -1, 1, 255, 256, 0x7FFFFFFF, static_cast<int32_t>(0x80000000), 65536};
                if (b.size() < 4) break;
                // The last start that leaves room for four bytes: size 4 allows only 0.
                const size_t at = pick(b.size() - 3);
                const int32_t v = kEdges[pick(std::size(kEdges))];
                // Lowest byte first: 256 becomes 00 01 00 00.
                for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
            }
        }
    }
    return b;
}

double FuzzSeconds() {
    const char* env = std::getenv("FARM_FUZZ_SECONDS");
    // Text that is not a number gives 0, which leaves FuzzRead its minimum of 50 runs.
    return env ? std::atof(env) : 1.0;
}

}  // namespace platform::testing

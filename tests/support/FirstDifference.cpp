/*
 * Compares the common length first, then the sizes: {1,2} against {1,3} gives 1, {1,2} against
 * {1,2,3} gives 2.
 */
#include "tests/support/FirstDifference.h"

#include <algorithm>

namespace platform::testing {

long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] != b[i]) return static_cast<long>(i);
    }
    return a.size() == b.size() ? -1 : static_cast<long>(n);
}

}  // namespace platform::testing

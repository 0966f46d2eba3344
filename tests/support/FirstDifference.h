#pragma once
#include <cstdint>
#include <vector>

namespace platform::testing {

// Index of the first differing byte (the shorter length when one is a prefix of the other), or
// -1 when equal: says where a written file leaves the expected bytes.
long FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b);

}  // namespace platform::testing

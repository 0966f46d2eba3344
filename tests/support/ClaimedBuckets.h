#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/serialization/OrderedDictionary.h"
#include "platform/serialization/SaveClass.h"

namespace platform::testing {

// A save holding many one-entry dictionaries that each claim a bucket count of the stream's
// choosing: a stream may claim up to the runtime's largest, whatever its entries need.
struct ClaimedBuckets {
    std::vector<OrderedDictionary<std::string, int>> tables;

    static void Describe(SaveClass<ClaimedBuckets>& c);
    // The stream of `count` tables, each claiming `hashSize` buckets. With `shareEntries` every
    // table names the first one's array of entries, as a hostile stream may: some 30 bytes a table
    // instead of 300, and written back each with its own array.
    static std::vector<std::uint8_t> Stream(int count, std::int32_t hashSize, bool shareEntries = false);
};

}  // namespace platform::testing

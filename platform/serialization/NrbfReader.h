#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_set>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/SaveResult.h"

namespace platform {

// Bounds on what one stream may make the reader build; everything else is bounded by the
// stream's own size (every length and count is checked against the bytes left).
struct NrbfLimits {
    int maxDepth = 64;                  // value types and inline records nested in one another
    // Objects that are no value types, each reached through the one before it from the root: the
    // typed layer follows such a chain one call deeper per object (and frees it so too).
    int maxChain = 512;
    size_t maxObjects = 1 << 22;        // strings, objects and arrays
    size_t arraySlotsPerByte = 2;       // array elements per byte of input (a null run of any length takes 5 bytes)
    size_t arraySlotsMinimum = 1 << 16;
};

struct NrbfReadOptions {
    NrbfLimits limits;
    // Library-free full names of the classes the stream may hold; null accepts any class.
    const std::unordered_set<std::string>* allowedClasses = nullptr;
    bool allowTrailingData = false;
};

// Reads one binary object stream from untrusted bytes. Any fault, including unknown record
// types, dangling references and classes outside the allowed set, is an error value.
class NrbfReader {
public:
    static SaveResult<NrbfGraph> Read(std::span<const uint8_t> bytes, const NrbfReadOptions& options = {});
};

}  // namespace platform

#pragma once
#include <cstdint>
#include <vector>

#include "platform/serialization/NrbfGraph.h"
#include "platform/serialization/SaveResult.h"

namespace platform {

// Writes a graph as one binary object stream in the order and layout of the runtime's own
// serializer: objects breadth first from the root, value types and strings in place, ids from
// one counter (value types negative), each library and class metadata written once.
class NrbfWriter {
public:
    static SaveResult<std::vector<uint8_t>> Write(const NrbfGraph& graph);
};

}  // namespace platform

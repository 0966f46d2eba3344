#pragma once
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace fixture {

// Streams that the peer program wrote with the runtime's own serializer.
inline std::vector<uint8_t> Read(const std::string& name) {
    return platform::testing::TempFolder::ReadBytes(std::string(FARM_SOURCE_DIR) +
                                                    "/tests/platform/serialization/fixtures/" + name);
}

// Where the peer's check wants our streams (FARM_NRBF_OUT), or empty when it is not running.
inline std::string PeerOutputDir() {
    const char* dir = std::getenv("FARM_NRBF_OUT");
    return dir ? dir : "";
}

inline void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    platform::testing::TempFolder::WriteBytes(path, bytes);
}

}  // namespace fixture

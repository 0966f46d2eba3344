#pragma once
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fixture {

// Streams that the peer program wrote with the runtime's own serializer.
inline std::vector<uint8_t> Read(const std::string& name) {
    std::ifstream in(std::string(FARM_SOURCE_DIR) + "/tests/platform/serialization/fixtures/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Where the peer's check wants our streams (FARM_NRBF_OUT), or empty when it is not running.
inline std::string PeerOutputDir() {
    const char* dir = std::getenv("FARM_NRBF_OUT");
    return dir ? dir : "";
}

inline void Write(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fixture

#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/RgbaImage.h"

namespace platform {

// Encodes images as PNG: 8-bit RGB (`keepAlpha` false, as a screenshot wants) or RGBA,
// no interlace, rows unfiltered, deflated with zlib.
class PngWriter {
public:
    static std::vector<std::uint8_t> Encode(const RgbaImage& image, bool keepAlpha = false);
    // Written atomically (a temporary file renamed over the target); false with the reason in `error`.
    static bool Write(const std::string& path, const RgbaImage& image, std::string* error = nullptr,
                      bool keepAlpha = false);
};

}  // namespace platform

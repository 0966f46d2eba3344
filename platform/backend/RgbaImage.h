#pragma once
#include <cstdint>
#include <vector>

namespace platform {

struct Rgba8 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba8&, const Rgba8&) = default;
};

// 8-bit RGBA pixels, rows from the top (as image files store them).
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4

    RgbaImage() = default;
    RgbaImage(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * h * 4, 0) {}

    bool InBounds(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // Row y counted from the top; a transparent black pixel outside the image.
    Rgba8 At(int x, int y) const {
        if (!InBounds(x, y)) return {};
        const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    // Screen coordinates: pixels from the bottom-left, as screen points are.
    Rgba8 AtScreenPoint(int x, int yFromBottom) const { return At(x, height - 1 - yFromBottom); }
    void Set(int x, int y, const Rgba8& c) {
        if (!InBounds(x, y)) return;
        std::uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
        p[0] = c.r;
        p[1] = c.g;
        p[2] = c.b;
        p[3] = c.a;
    }
};

}  // namespace platform

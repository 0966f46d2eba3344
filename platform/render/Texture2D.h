#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

namespace platform {

enum class TextureWrapMode { Repeat, Clamp };
enum class FilterMode { Point, Bilinear, Trilinear };

// An RGBA image held as float colours, row 0 at the bottom. Pixel writes are kept here; a
// renderer uploads the image again when `version()` has moved (Apply marks that). Every write
// also moves `revision()` and stamps the rows it touched, so a reader that keeps figures per
// row redoes only the rows written since it last looked.
class Texture2D {
public:
    std::string name;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    FilterMode filterMode = FilterMode::Bilinear;

    Texture2D() = default;
    // Sizes below one are raised to one. Every pixel starts as `fill`.
    Texture2D(int width, int height, const Color& fill = Color::white);

    int width() const { return width_; }
    int height() const { return height_; }
    // Coordinates outside the image wrap or clamp by `wrapMode`.
    Color GetPixel(int x, int y) const;
    // Writes outside the image are ignored.
    void SetPixel(int x, int y, const Color& color);
    // u, v in 0..1 over the image (wrapped or clamped); blends the four nearest texels.
    Color GetPixelBilinear(float u, float v) const;
    const std::vector<Color>& GetPixels() const { return pixels_; }
    // Takes width() * height() colours, row by row from the bottom; any other count is refused.
    bool SetPixels(const std::vector<Color>& pixels);
    void Fill(const Color& color);
    // Changes the size; the content is reset to `fill`.
    void Reinitialize(int width, int height, const Color& fill = Color::white);
    void Apply() { ++version_; }
    std::uint64_t version() const { return version_; }
    // Moves with every pixel write, with or without Apply.
    std::uint64_t revision() const { return revision_; }
    // The revision of the last write into row y (0..height() - 1).
    std::uint64_t rowRevision(int y) const { return rowRevisions_[static_cast<size_t>(y)]; }

private:
    int Wrap(int value, int size) const;
    void StampAllRows();

    int width_ = 1;
    int height_ = 1;
    std::vector<Color> pixels_{Color::white};
    std::uint64_t version_ = 0;
    std::uint64_t revision_ = 0;
    std::vector<std::uint64_t> rowRevisions_{0};
};

}  // namespace platform

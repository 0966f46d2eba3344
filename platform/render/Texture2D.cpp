/*
 * Stores an image as one row-major array and tracks its changes by two counters. Pixel writes move
 * revision_ and stamp their rows, while version_ moves on Reinitialize and Apply.
 */
#include "platform/render/Texture2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

Texture2D::Texture2D(int width, int height, const Color& fill) { Reinitialize(width, height, fill); }

void Texture2D::Reinitialize(int width, int height, const Color& fill) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), fill);
    StampAllRows();
    ++version_;
}

// One new revision is shared by all rows; assign also fits the list to the current height.
void Texture2D::StampAllRows() { rowRevisions_.assign(static_cast<size_t>(height_), ++revision_); }

int Texture2D::Wrap(int value, int size) const {
    if (wrapMode == TextureWrapMode::Clamp) return std::clamp(value, 0, size - 1);
    // The remainder keeps the sign of `value`: -1 % 4 is -1, which becomes 3.
    int r = value % size;
    return r < 0 ? r + size : r;
}

Color Texture2D::GetPixel(int x, int y) const {
    return pixels_[static_cast<size_t>(Wrap(y, height_)) * width_ + Wrap(x, width_)];
}

void Texture2D::SetPixel(int x, int y, const Color& color) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = color;
    rowRevisions_[static_cast<size_t>(y)] = ++revision_;
}

Color Texture2D::GetPixelBilinear(float u, float v) const {
    // Texel centres sit at half-texel offsets.
    float fx = u * width_ - 0.5f;
    float fy = v * height_ - 0.5f;
    // Floor, not a plain cast, since fx can be negative: u = 0 gives -0.5, hence texel -1 and
    // weight 0.5. GetPixel then wraps or clamps the -1.
    int x0 = static_cast<int>(std::floor(fx));
    int y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0;
    float ty = fy - y0;
    Color bottom = Color::LerpUnclamped(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Color::LerpUnclamped(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Color::LerpUnclamped(bottom, top, ty);
}

bool Texture2D::SetPixels(const std::vector<Color>& pixels) {
    // A refused call changes neither pixels nor revisions.
    if (pixels.size() != pixels_.size()) return false;
    pixels_ = pixels;
    StampAllRows();
    return true;
}

void Texture2D::Fill(const Color& color) {
    std::fill(pixels_.begin(), pixels_.end(), color);
    StampAllRows();
}

}  // namespace platform

/*
 * Turns Texture2D pixels into GL textures and hands out their names, with two built-in textures
 * made at construction: a white pixel and a soft dot. Get looks a texture up by address and
 * uploads it when it is new or when its recorded version, size, wrap or filter differs. Weak
 * pointers let Sweep find textures that have been destroyed and delete their GL copies.
 * Construction, use and destruction all need a current GL context.
 */
#include "platform/backend/GpuTextureCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

namespace {

// Clamps first, then adds a half so that the cast rounds to nearest: 0.5 becomes 127.5 + 0.5 =
// 128, while 2.0 is held at 255.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Only level 0 is filled, so the minifying filter must be one without mipmaps; GL's default would
// leave the texture incomplete. The new texture stays bound on return, and the caller owns the
// name.
GLuint GpuTextureCache::MakeTexture(int width, int height, const void* rgba, bool smooth) {
    GLuint id = 0;
    gl.GenTextures(1, &id);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth ? GL_LINEAR : GL_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

GpuTextureCache::GpuTextureCache() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    white_ = MakeTexture(1, 1, white, false);
    constexpr int kDot = 32;
    // Every byte starts at 255, so the dot is white throughout and the loop has only the alpha to
    // write.
    std::vector<std::uint8_t> dot(kDot * kDot * 4, 255);
    for (int y = 0; y < kDot; ++y) {
        for (int x = 0; x < kDot; ++x) {
            // Samples pixel centres mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives
            // 0.96875, which keeps the dot symmetric.
            float dx = (x + 0.5f) / kDot * 2 - 1, dy = (y + 0.5f) / kDot * 2 - 1;
            float r = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - r, 0.0f, 1.0f);
            // The square root makes the fall-off fuller towards the rim: at r = 0.75 the linear
            // alpha 0.25 becomes 0.5, stored as 128. From r = 1 outwards the alpha is 0, so the
            // corners are transparent.
            dot[(y * kDot + x) * 4 + 3] = ToByte(std::sqrt(a));
        }
    }
    dot_ = MakeTexture(kDot, kDot, dot.data(), true);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [key, entry] : entries_) gl.DeleteTextures(1, &entry.id);
    gl.DeleteTextures(1, &white_);
    gl.DeleteTextures(1, &dot_);
}

GLuint GpuTextureCache::Get(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return white_;
    auto it = entries_.find(texture.get());
    // A new texture can be allocated at the address of a dead one; the weak pointer tells them
    // apart, and the old GL texture is deleted before its entry goes.
    if (it != entries_.end() && it->second.texture.lock() != texture) {
        gl.DeleteTextures(1, &it->second.id);
        entries_.erase(it);
        it = entries_.end();
    }
    if (it == entries_.end()) {
        Entry entry;
        entry.texture = texture;
        it = entries_.emplace(texture.get(), entry).first;
        Upload(*texture, it->second);
        return it->second.id;
    }
    Entry& e = it->second;
    // Wrap and filter are checked beside the version, so changing either one on its own also takes
    // effect at the next Get.
    if (e.version != texture->version() || e.width != texture->width() || e.height != texture->height() ||
        e.wrap != texture->wrapMode || e.filter != texture->filterMode) {
        Upload(*texture, e);
    }
    return e.id;
}

void GpuTextureCache::Upload(const Texture2D& texture, Entry& entry) {
    const auto& pixels = texture.GetPixels();
    std::vector<std::uint8_t> bytes(pixels.size() * 4);
    for (size_t i = 0; i < pixels.size(); ++i) {
        bytes[i * 4 + 0] = ToByte(pixels[i].r);
        bytes[i * 4 + 1] = ToByte(pixels[i].g);
        bytes[i * 4 + 2] = ToByte(pixels[i].b);
        bytes[i * 4 + 3] = ToByte(pixels[i].a);
    }
    // A repeated upload reuses the name, so an id obtained earlier stays valid while the entry
    // lives.
    if (!entry.id) gl.GenTextures(1, &entry.id);
    gl.BindTexture(GL_TEXTURE_2D, entry.id);
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Row 0 of a Texture2D is its bottom row, as GL's is.
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                  bytes.data());
    const bool point = texture.filterMode == FilterMode::Point;
    // Must follow TexImage2D, since the smaller levels are computed from level 0. Point textures
    // never sample them and skip the work.
    if (!point) gl.GenerateMipmap(GL_TEXTURE_2D);
    // Trilinear blends between two mipmap levels; the remaining smooth mode filters within the
    // nearest level alone.
    GLint minFilter = point ? GL_NEAREST
                            : (texture.filterMode == FilterMode::Trilinear ? GL_LINEAR_MIPMAP_LINEAR
                                                                           : GL_LINEAR_MIPMAP_NEAREST);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    // Any mode other than Clamp repeats.
    GLint wrap = texture.wrapMode == TextureWrapMode::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    // Records what was uploaded, which is what Get compares against.
    entry.version = texture.version();
    entry.width = texture.width();
    entry.height = texture.height();
    entry.wrap = texture.wrapMode;
    entry.filter = texture.filterMode;
}

void GpuTextureCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            gl.DeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform

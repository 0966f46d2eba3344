#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/backend/GlApi.h"
#include "platform/render/Texture2D.h"

namespace platform {

// GPU copies of textures, uploaded on first use and again after Apply (a new version) or a
// change of size, wrap or filter. A missing texture binds as plain white.
class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    GLuint Get(const std::shared_ptr<Texture2D>& texture);
    GLuint white() const { return white_; }
    // A round soft dot for particles.
    GLuint dot() const { return dot_; }
    void Sweep();

    // An RGBA8 texture from bytes, rows from the bottom, clamped and filtered.
    static GLuint MakeTexture(int width, int height, const void* rgba, bool smooth);

private:
    struct Entry {
        std::weak_ptr<Texture2D> texture;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        TextureWrapMode wrap = TextureWrapMode::Repeat;
        FilterMode filter = FilterMode::Bilinear;
        GLuint id = 0;
    };
    void Upload(const Texture2D& texture, Entry& entry);

    std::unordered_map<const Texture2D*, Entry> entries_;
    GLuint white_ = 0;
    GLuint dot_ = 0;
};

}  // namespace platform

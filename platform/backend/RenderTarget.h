#pragma once
#include "platform/backend/GlApi.h"
#include "platform/backend/RgbaImage.h"

namespace platform {

// An off-screen colour and depth buffer the renderer draws into. The window shows it by
// copying it to the screen; a screenshot reads it back, so neither depends on the window
// being mapped or uncovered.
class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Keeps the buffers when the size is unchanged.
    void Resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }
    bool complete() const { return complete_; }

    void Bind() const;
    // Copies the colour to the window's own buffer, stretched over `width` x `height`.
    void BlitToScreen(int width, int height) const;
    RgbaImage ReadPixels() const;

private:
    void Create();
    void Release();

    int width_ = 1;
    int height_ = 1;
    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace platform

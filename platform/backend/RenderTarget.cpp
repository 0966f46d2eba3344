/*
 * Owns a framebuffer with a colour and a depth-stencil renderbuffer of the same size. Bind directs
 * drawing into it, and BlitToScreen or ReadPixels then takes the colour out. Resizing replaces all
 * three GL objects, so the content is lost and the target has to be bound again before drawing.
 */
#include "platform/backend/RenderTarget.h"

#include <algorithm>
#include <cstring>

namespace platform {

// Sizes are held to at least 1, so a window reported as 0 x 0 still gets a buffer that can be
// allocated.
RenderTarget::RenderTarget(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    Create();
}

RenderTarget::~RenderTarget() { Release(); }

// Uses width_ and height_, which must be set beforehand, and leaves the default framebuffer bound.
void RenderTarget::Create() {
    gl.GenFramebuffers(1, &framebuffer_);
    gl.GenRenderbuffers(1, &colour_);
    gl.GenRenderbuffers(1, &depth_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, colour_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width_, height_);
    gl.BindRenderbuffer(GL_RENDERBUFFER, depth_);
    gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    // The status is that of the framebuffer currently bound, so it is read before unbinding.
    complete_ = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::Release() {
    if (framebuffer_) gl.DeleteFramebuffers(1, &framebuffer_);
    if (colour_) gl.DeleteRenderbuffers(1, &colour_);
    if (depth_) gl.DeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
}

void RenderTarget::Resize(int width, int height) {
    // Clamped before the comparison, so that asking for 0 x 0 on a 1 x 1 target counts as
    // unchanged.
    width = std::max(1, width);
    height = std::max(1, height);
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
    Create();
}

void RenderTarget::Bind() const {
    gl.BindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    // The viewport is not part of a framebuffer's state and has to be set with each bind.
    gl.Viewport(0, 0, width_, height_);
}

void RenderTarget::BlitToScreen(int width, int height) const {
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Linear filtering is allowed only because colour alone is copied; GL rejects it for depth or
    // stencil.
    gl.BlitFramebuffer(0, 0, width_, height_, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Leaves the read binding at the default framebuffer and the draw binding as it was.
RgbaImage RenderTarget::ReadPixels() const {
    RgbaImage image(width_, height_);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    const size_t row = static_cast<size_t>(width_) * 4;
    for (int y = 0; y < height_; ++y) {
        // GL returns the bottom row first while RgbaImage starts at the top: with a height of 4,
        // row 0 is taken from row 3.
        std::memcpy(&image.pixels[row * y], &bottomUp[row * (height_ - 1 - y)], row);
    }
    return image;
}

}  // namespace platform

#pragma once
#include <vector>

#include "platform/backend/GlApi.h"
#include "platform/backend/GpuVertex.h"

namespace platform {

// Geometry made anew each frame (canvas elements, sprites, lines, particles), uploaded and
// drawn as a triangle list.
class StreamBuffer {
public:
    StreamBuffer();
    ~StreamBuffer();
    StreamBuffer(const StreamBuffer&) = delete;
    StreamBuffer& operator=(const StreamBuffer&) = delete;

    void Draw(const std::vector<GpuVertex>& triangles);
    int drawCalls() const { return drawCalls_; }
    void ResetCount() { drawCalls_ = 0; }

private:
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    int drawCalls_ = 0;
};

// Appends the two triangles of a quad given counter-clockwise from its lower-left corner.
void PushQuad(std::vector<GpuVertex>& out, const GpuVertex& lowerLeft, const GpuVertex& upperLeft,
              const GpuVertex& upperRight, const GpuVertex& lowerRight);

}  // namespace platform

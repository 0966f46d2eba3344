/*
 * Draws per-frame triangle lists through one vertex array and one buffer that is refilled for each
 * draw. Construction, drawing and destruction all call GL, so the context must be current for
 * each.
 */
#include "platform/backend/StreamBuffer.h"


namespace platform {

StreamBuffer::StreamBuffer() {
    gl.GenVertexArrays(1, &vao_);
    gl.GenBuffers(1, &vbo_);
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Attribute pointers are recorded in the bound vertex array against the bound buffer, so both
    // binds come first.
    BindGpuVertexLayout();
    gl.BindVertexArray(0);
}

StreamBuffer::~StreamBuffer() {
    gl.DeleteBuffers(1, &vbo_);
    gl.DeleteVertexArrays(1, &vao_);
}

void StreamBuffer::Draw(const std::vector<GpuVertex>& triangles) {
    if (triangles.empty()) return;
    gl.BindVertexArray(vao_);
    gl.BindBuffer(GL_ARRAY_BUFFER, vbo_);
    gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles.size() * sizeof(GpuVertex)), triangles.data(),
                  GL_STREAM_DRAW);
    gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(triangles.size()));
    ++drawCalls_;
}

void PushQuad(std::vector<GpuVertex>& out, const GpuVertex& lowerLeft, const GpuVertex& upperLeft,
              const GpuVertex& upperRight, const GpuVertex& lowerRight) {
    // The triangles share the lowerLeft to upperRight diagonal, so four corners become six
    // vertices.
    out.push_back(lowerLeft);
    out.push_back(upperLeft);
    out.push_back(upperRight);
    out.push_back(lowerLeft);
    out.push_back(upperRight);
    out.push_back(lowerRight);
}

}  // namespace platform

/*
 * Describes the interleaved GpuVertex record to GL, with offsets taken from the struct itself so
 * that they follow its fields.
 */
#include "platform/backend/GpuVertex.h"

#include <cstddef>

#include "platform/backend/GlApi.h"

namespace platform {

// Each pointer call captures the buffer bound to GL_ARRAY_BUFFER at that moment, so bind the
// vertex array and then the vertex buffer first.
void BindGpuVertexLayout() {
    const GLsizei stride = sizeof(GpuVertex);
    gl.EnableVertexAttribArray(0);
    gl.VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, px)));
    gl.EnableVertexAttribArray(1);
    gl.VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, nx)));
    gl.EnableVertexAttribArray(2);
    gl.VertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    gl.EnableVertexAttribArray(3);
    gl.VertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(GpuVertex, r)));
}

}  // namespace platform

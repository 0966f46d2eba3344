#pragma once
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

// The one vertex layout of every draw: position, normal (canvas elements carry their fill
// coordinate there instead), texture coordinate and colour.
struct GpuVertex {
    float px = 0, py = 0, pz = 0;
    float nx = 0, ny = 0, nz = 0;
    float u = 0, v = 0;
    float r = 1, g = 1, b = 1, a = 1;

    GpuVertex() = default;
    GpuVertex(const Vector3& p, const Vector2& uv, const Color& c, const Vector2& fill = {})
        : px(p.x), py(p.y), pz(p.z), nx(fill.x), ny(fill.y), u(uv.x), v(uv.y), r(c.r), g(c.g), b(c.b), a(c.a) {}
};

// Points the four attributes of the bound vertex array at a GpuVertex buffer.
void BindGpuVertexLayout();

}  // namespace platform

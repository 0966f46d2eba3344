#pragma once
#include <optional>
#include <string>

#include "platform/backend/DrawState.h"
#include "platform/backend/GpuMeshCache.h"
#include "platform/backend/GpuTextureCache.h"
#include "platform/backend/ShaderProgram.h"
#include "platform/backend/StreamBuffer.h"
#include "platform/backend/TextRasterizer.h"

namespace platform {

// The GPU objects the scene and canvas passes share, and the pipeline state last set (so
// that repeated states cost nothing).
class RenderResources {
public:
    RenderResources();
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    ShaderProgram surface;
    ShaderProgram flat;
    GpuMeshCache meshes;
    GpuTextureCache textures;
    StreamBuffer stream;
    TextRasterizer text;

    void Apply(const DrawState& state);
    // Forgets the state, for a new frame or after other code touched GL.
    void Invalidate() { applied_.reset(); }
    void BindTexture(GLuint texture);

    int drawCalls = 0;

private:
    std::optional<DrawState> applied_;
    std::string error_;
};

}  // namespace platform

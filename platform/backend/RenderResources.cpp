/*
 * Builds the two shared shader programs and filters pipeline changes so that only a state
 * differing from the last one reaches GL.
 */
#include "platform/backend/RenderResources.h"

#include "platform/backend/ShaderSources.h"

namespace platform {

RenderResources::RenderResources() {
    std::string error;
    // Building stops at the first failure, whose message becomes error_; ok() depends on that text
    // being non-empty.
    if (!surface.Build(ShaderSources::kSurfaceVertex, ShaderSources::kSurfaceFragment, &error) ||
        !flat.Build(ShaderSources::kFlatVertex, ShaderSources::kFlatFragment, &error)) {
        error_ = error;
        return;
    }
    for (ShaderProgram* p : {&surface, &flat}) {
        p->Use();
        // A uniform is set on the program in use, hence Use first. Unit 0 is the one BindTexture
        // binds to.
        p->Set("uMainTexture", 0);
    }
}

void RenderResources::Apply(const DrawState& s) {
    // Holds only while state changes go through here; after a direct GL change, Invalidate must be
    // called first.
    if (applied_ && *applied_ == s) return;
    if (s.blend) {
        gl.Enable(GL_BLEND);
        // Alpha accumulates as coverage so the target's alpha stays meaningful.
        gl.BlendFuncSeparate(s.sourceFactor, s.destinationFactor, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        gl.Disable(GL_BLEND);
    }
    if (s.depthTest) {
        gl.Enable(GL_DEPTH_TEST);
        // Equal depths pass, so a surface drawn again at the same depth is not rejected.
        gl.DepthFunc(GL_LEQUAL);
    } else {
        gl.Disable(GL_DEPTH_TEST);
    }
    gl.DepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::Off) {
        gl.Disable(GL_CULL_FACE);
    } else {
        gl.Enable(GL_CULL_FACE);
        // Front faces wind clockwise on the screen.
        gl.FrontFace(GL_CW);
        gl.CullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    applied_ = s;
}

void RenderResources::BindTexture(GLuint texture) {
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(GL_TEXTURE_2D, texture);
}

}  // namespace platform

/*
 * Turns a material into the GL settings of one draw without calling GL itself. Of starts from the
 * opaque lit defaults and overrides them in a fixed order: the queue comes first because the blend
 * choice reads it, the factors then decide whether blending is on, and that decides the default
 * depth write. Equality compares every field, so a field added to the struct must be added there
 * too.
 */
#include "platform/backend/DrawState.h"

#include <string_view>

#include "platform/render/Material.h"

namespace platform {

namespace {

// A string shorter than the prefix compares unequal, since substr clamps the length.
bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Shader families drawn without lighting.
bool IsUnlitShader(std::string_view shader) {
    // The match is case-sensitive and needs no slash after the prefix: "Mobile/Particles/Additive"
    // is unlit, "Mobile/Diffuse" stays lit.
    for (std::string_view prefix : {"Unlit", "Sprites", "UI", "GUI", "Particles", "Legacy Shaders/Particles",
                                    "Skybox", "Mobile/Particles", "Hidden"}) {
        if (StartsWith(shader, prefix)) return true;
    }
    return false;
}

}  // namespace

GLenum DrawState::BlendFactor(int engineFactor, GLenum fallback) {
    // The engine number is the index, so the order must not change.
    static const GLenum factors[] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,           GL_SRC_COLOR,
                                     GL_ONE_MINUS_DST_COLOR,         GL_SRC_ALPHA,           GL_ONE_MINUS_SRC_COLOR,
                                     GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE,
                                     GL_ONE_MINUS_SRC_ALPHA};
    if (engineFactor < 0 || engineFactor > 10) return fallback;
    return factors[engineFactor];
}

DrawState DrawState::Transparent() {
    DrawState s;
    s.queue = RenderQueue::Transparent;
    s.blend = true;
    s.sourceFactor = GL_SRC_ALPHA;
    s.destinationFactor = GL_ONE_MINUS_SRC_ALPHA;
    s.depthWrite = false;
    s.cull = CullMode::Off;
    s.lit = false;
    return s;
}

DrawState DrawState::Of(const Material* material) {
    DrawState s;
    if (!material) return s;
    const Material& m = *material;
    s.queue = m.effectiveRenderQueue();
    s.lit = !IsUnlitShader(m.shader);
    s.alphaTest = m.IsKeywordEnabled("_ALPHATEST_ON");
    if (m.HasFloat("_Cutoff")) s.cutoff = m.GetFloat("_Cutoff");
    s.premultiply = m.IsKeywordEnabled("_ALPHAPREMULTIPLY_ON");

    // Both integers must be present; one alone is ignored and the keywords or queue decide.
    if (m.HasInt("_SrcBlend") && m.HasInt("_DstBlend")) {
        s.sourceFactor = BlendFactor(m.GetInt("_SrcBlend"), GL_ONE);
        s.destinationFactor = BlendFactor(m.GetInt("_DstBlend"), GL_ZERO);
    } else if (s.premultiply) {
        s.sourceFactor = GL_ONE;
        s.destinationFactor = GL_ONE_MINUS_SRC_ALPHA;
    } else if (m.IsKeywordEnabled("_ALPHABLEND_ON") || s.sortedBackToFront()) {
        // Materials of the transparent queues that name no factors blend by alpha.
        bool additive = m.shader.find("Additive") != std::string::npos;
        s.sourceFactor = GL_SRC_ALPHA;
        s.destinationFactor = additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
    }
    // One and zero just replace the target, so blending stays off; factors 5 and 10 turn it on
    // and, without "_ZWrite", turn depth write off.
    s.blend = !(s.sourceFactor == GL_ONE && s.destinationFactor == GL_ZERO);
    s.depthWrite = m.HasInt("_ZWrite") ? m.GetInt("_ZWrite") != 0 : !s.blend;
    if (m.HasInt("_Cull")) {
        int cull = m.GetInt("_Cull");
        // Numbers other than 0 and 1 cull back faces.
        s.cull = cull == 0 ? CullMode::Off : cull == 1 ? CullMode::Front : CullMode::Back;
    } else if (!s.lit) {
        s.cull = StartsWith(m.shader, "Unlit") ? CullMode::Back : CullMode::Off;
    }
    return s;
}

bool operator==(const DrawState& a, const DrawState& b) {
    return a.queue == b.queue && a.blend == b.blend && a.sourceFactor == b.sourceFactor &&
           a.destinationFactor == b.destinationFactor && a.depthWrite == b.depthWrite &&
           a.depthTest == b.depthTest && a.cull == b.cull && a.alphaTest == b.alphaTest && a.cutoff == b.cutoff &&
           a.premultiply == b.premultiply && a.lit == b.lit;
}

}  // namespace platform

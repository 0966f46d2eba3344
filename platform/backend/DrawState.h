#pragma once
#include <GL/glcorearb.h>

namespace platform {

class Material;

enum class CullMode { Off, Front, Back };

// The fixed-function settings and shader switches of one draw, read from a material: its
// render queue, the blend factors, depth write and cull of the "_SrcBlend", "_DstBlend",
// "_ZWrite" and "_Cull" integers, and the "_ALPHATEST_ON", "_ALPHABLEND_ON" and
// "_ALPHAPREMULTIPLY_ON" keywords that render modes switch.
struct DrawState {
    int queue = 2000;
    bool blend = false;
    GLenum sourceFactor = GL_ONE;
    GLenum destinationFactor = GL_ZERO;
    bool depthWrite = true;
    bool depthTest = true;
    CullMode cull = CullMode::Back;
    bool alphaTest = false;
    float cutoff = 0.5f;
    bool premultiply = false;
    bool lit = true;

    // Drawn after the opaque queues, farthest first.
    bool sortedBackToFront() const { return queue > 2500; }

    // A null material is the default opaque lit surface.
    static DrawState Of(const Material* material);
    // Flat pictures and effects without a material: alpha-blended, unlit, two-sided,
    // no depth write, in the transparent queue.
    static DrawState Transparent();
    // The GL factor of an engine blend factor number (0 zero, 1 one, 5 source alpha,
    // 10 one minus source alpha...); `fallback` for a number out of range.
    static GLenum BlendFactor(int engineFactor, GLenum fallback);
};

bool operator==(const DrawState& a, const DrawState& b);

}  // namespace platform

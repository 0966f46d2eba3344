#pragma once

namespace platform {

// GLSL 3.30 core sources of the renderer's two programs.
struct ShaderSources {
    // Meshes: material colour and main texture, directional and ambient light, alpha test,
    // premultiplied alpha, emission and fog.
    static const char* const kSurfaceVertex;
    static const char* const kSurfaceFragment;
    // Flat geometry already in world (or screen) space: canvas elements, text, sprites, lines,
    // particles; with the fill sweeps of filled images.
    static const char* const kFlatVertex;
    static const char* const kFlatFragment;
};

}  // namespace platform

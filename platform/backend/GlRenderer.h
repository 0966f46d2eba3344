#pragma once
#include <memory>
#include <string>

namespace platform {

class CanvasRenderer;
class RenderResources;
class RenderTarget;
class SceneRenderer;
class World;

// The OpenGL renderer of the engine's drawing model: each camera's view of the world
// (meshes, sprites, lines, particles, screen-space-camera and world-space canvases) in
// depth order, then the overlay canvases, then the immediate-mode labels. Needs a current
// GL 3.3 context (a Window) for its whole life.
class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // False when the shaders did not build (the reason in error()); nothing is drawn then.
    bool ok() const;
    const std::string& error() const;

    // Draws the world as it stands after its last frame. The Screen takes the target's size
    // first, so cameras and canvases lay out for the pixels they draw to.
    void Render(World& world, RenderTarget& target);

    // Draw calls of the last Render.
    int drawCalls() const;

private:
    std::unique_ptr<RenderResources> resources_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<CanvasRenderer> canvas_;
};

}  // namespace platform

/*
 * Draws one frame by sharing a single RenderResources between a scene pass and a canvas pass.
 * Render clears the target, gathers the world's contents once and hands that same snapshot to both
 * passes for each camera. Overlays and labels follow with depth from the target's size, and the
 * caches are swept once drawing is over.
 */
#include "platform/backend/GlRenderer.h"

#include "platform/backend/CanvasRenderer.h"
#include "platform/backend/RenderResources.h"
#include "platform/backend/RenderTarget.h"
#include "platform/backend/SceneContents.h"
#include "platform/backend/SceneRenderer.h"
#include "platform/core/World.h"
#include "platform/render/LabelSystem.h"
#include "platform/render/Screen.h"

namespace platform {

// resources_ is declared first in the class, so it is built before the two renderers that receive
// a reference to it and destroyed after them.
GlRenderer::GlRenderer()
    : resources_(std::make_unique<RenderResources>()),
      scene_(std::make_unique<SceneRenderer>(*resources_)),
      canvas_(std::make_unique<CanvasRenderer>(*resources_)) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::ok() const { return resources_->ok(); }
const std::string& GlRenderer::error() const { return resources_->error(); }
int GlRenderer::drawCalls() const { return resources_->drawCalls; }

void GlRenderer::Render(World& world, RenderTarget& target) {
    if (Screen::width() != target.width() || Screen::height() != target.height()) {
        Screen::SetResolution(target.width(), target.height());
    }
    RenderResources& res = *resources_;
    res.drawCalls = 0;
    res.Invalidate();
    target.Bind();
    // glClear obeys the depth mask, so a mask left off by an earlier frame's last draw would keep
    // the old depths.
    gl.DepthMask(GL_TRUE);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepth(1.0);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!res.ok()) return;

    SceneContents scene = SceneContents::Gather(world);
    for (Camera* camera : scene.cameras) {
        scene_->DrawCamera(*camera, scene);
        canvas_->DrawForCamera(*camera, scene.rootCanvases);
    }
    canvas_->DrawOverlays(scene.rootCanvases, target.width(), target.height());
    if (auto* labels = world.FindSystem<LabelSystem>()) {
        canvas_->DrawLabels(labels->entries(), target.width(), target.height());
    }

    gl.BindVertexArray(0);
    res.meshes.Sweep();
    res.textures.Sweep();
    res.text.EndFrame();
}

}  // namespace platform

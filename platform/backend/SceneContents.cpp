/*
 * Collects what a frame has to draw as lists of raw pointers. Gather walks each root recursively
 * for components, then takes the cameras from the global camera list and sorts them. The pointers
 * are not owned, so the result is good only while the world's objects stay alive.
 */
#include "platform/backend/SceneContents.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

// Returning early skips the whole subtree, so children of an inactive object are left out even if
// active themselves.
void Walk(SceneObject& object, bool insideCanvas, SceneContents& out) {
    if (!object.activeSelf() || object.destroyed()) return;
    bool canvasBelow = insideCanvas;
    // A component goes to the first type that matches, and one that is disabled is not tried
    // against the later types.
    for (Component* c : object.components()) {
        if (c->destroyed()) continue;
        if (auto* renderer = dynamic_cast<Renderer*>(c)) {
            if (renderer->enabled()) out.renderers.push_back(renderer);
        } else if (auto* particles = dynamic_cast<ParticleSystem*>(c)) {
            if (particles->enabled()) out.particles.push_back(particles);
        } else if (auto* light = dynamic_cast<Light*>(c)) {
            if (light->enabled() && light->type == LightType::Directional) out.directionalLights.push_back(light);
        } else if (auto* canvas = dynamic_cast<Canvas*>(c)) {
            // A canvas below an enabled one is not listed. A disabled canvas leaves the flag
            // alone, so an enabled canvas beneath it becomes a root.
            if (canvas->enabled() && !insideCanvas) {
                out.rootCanvases.push_back(canvas);
                canvasBelow = true;
            }
        }
    }
    for (Transform* child : object.transform().children()) Walk(child->gameObject(), canvasBelow, out);
}

}  // namespace

SceneContents SceneContents::Gather(World& world) {
    SceneContents out;
    for (SceneObject* root : world.roots()) Walk(*root, false, out);
    for (Camera* camera : Camera::allCameras()) {
        // The camera list spans worlds, so those of other worlds are dropped.
        if (&camera->world() == &world) out.cameras.push_back(camera);
    }
    // Cameras of equal depth keep their order: A, B, C with depths 0, 1, 0 become A, C, B.
    std::stable_sort(out.cameras.begin(), out.cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return out;
}

Matrix4x4 LocalToWorldMatrix(const Transform& transform) {
    Matrix4x4 local = Matrix4x4::TRS(transform.localPosition(), transform.localRotation(), transform.localScale());
    const Transform* parent = transform.parent();
    // The parent's matrix stands on the left, so a point takes the local pose first and then each
    // ancestor's up to the root.
    return parent ? LocalToWorldMatrix(*parent) * local : local;
}

}  // namespace platform

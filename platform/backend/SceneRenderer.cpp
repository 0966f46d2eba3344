/*
 * Turns one camera's view of the scene into GL draw calls. DrawCamera stores the camera's
 * position, axes and view-projection matrix in members, then clears, uploads the uniforms shared
 * by the whole view, gathers a sorted list of items and draws them in that order. The later steps
 * read those members, so they must be filled before anything else runs. Meshes are drawn from
 * cached GPU buffers with the surface program, while sprites, lines and particles are first built
 * as world-space triangles on the CPU and go through the flat program.
 */
#include "platform/backend/SceneRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backend/RenderResources.h"
#include "platform/backend/SceneContents.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {

namespace {

const Color kMissingMaterial{1, 0, 1, 1};

// The six planes of the view volume, each (a, b, c, d) with the inside where ax+by+cz+d >= 0.
std::array<Vector4, 6> FrustumPlanes(const Matrix4x4& m) {
    // A point is in view when its clip coordinates satisfy -w <= x <= w, and likewise for y and z.
    // Since x is r0 dot p and w is r3 dot p, x >= -w becomes (r3 + r0) dot p >= 0. The planes are
    // not normalised, so only the sign of a result means anything, not its size.
    Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    return {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
}

// True only when the box lies wholly behind one plane. A box near a corner of the view volume can
// miss it and still pass every plane, which costs a draw but never hides something visible.
bool Outside(const std::array<Vector4, 6>& planes, const Bounds& b) {
    const Vector3 lo = b.min(), hi = b.max();
    for (const Vector4& p : planes) {
        // The corner farthest along the plane's normal.
        float x = p.x >= 0 ? hi.x : lo.x;
        float y = p.y >= 0 ? hi.y : lo.y;
        float z = p.z >= 0 ? hi.z : lo.z;
        // With plane (1, 0, 0, 5), a box from x -8 to -6 gives -6 + 5 = -1 and is outside; one
        // from -8 to -4 gives 1 and is kept.
        if (p.x * x + p.y * y + p.z * z + p.w < 0) return true;
    }
    return false;
}

// Masking the layer with 31 keeps the shift within an int's 32 bits, so layer 33 tests bit 1.
bool InMask(int mask, int layer) { return (mask & (1 << (layer & 31))) != 0; }

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

void SceneRenderer::Clear(const Camera& camera) {
    Rect r = camera.pixelRect();
    int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    gl.Viewport(x, y, w, h);
    // The viewport is already set here, so a camera that clears nothing still draws into its own
    // rectangle.
    if (camera.clearFlags == CameraClearFlags::Nothing) return;
    // glClear ignores the viewport but obeys the scissor box. Without it, this clear would wipe
    // what other cameras drew elsewhere in the target.
    gl.Enable(GL_SCISSOR_TEST);
    gl.Scissor(x, y, w, h);
    // Depth writes must be on for the depth clear to take.
    gl.DepthMask(GL_TRUE);
    // The depth mask was just set directly instead of through Apply, so res_ must not rely on what
    // it knew of the GL state.
    res_.Invalidate();
    // Depth is cleared for every flag that gets this far; colour is added only for the two modes
    // below, so otherwise the earlier picture stays underneath.
    GLbitfield bits = GL_DEPTH_BUFFER_BIT;
    if (camera.clearFlags == CameraClearFlags::SolidColor) {
        const Color& c = camera.backgroundColor;
        gl.ClearColor(c.r, c.g, c.b, c.a);
        bits |= GL_COLOR_BUFFER_BIT;
    } else if (camera.clearFlags == CameraClearFlags::Skybox) {
        gl.ClearColor(kSky[0], kSky[1], kSky[2], 1.0f);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    gl.ClearDepth(1.0);
    gl.Clear(bits);
    gl.Disable(GL_SCISSOR_TEST);
}

void SceneRenderer::CollectItems(const Camera& camera, const SceneContents& scene, std::vector<Item>& items) const {
    const auto planes = FrustumPlanes(viewProjection_);
    size_t order = 0;
    // Depth along the view direction, not straight-line distance: a point 4 units ahead and 3 to
    // the side counts as 4. Points behind the camera come out negative.
    auto distanceTo = [&](const Vector3& p) { return Vector3::Dot(p - cameraPosition_, cameraForward_); };
    for (Renderer* r : scene.renderers) {
        ++order;
        if (!r->isVisible() || !InMask(camera.cullingMask, r->gameObject().layer())) continue;
        if (r->shadowCastingMode == ShadowCastingMode::ShadowsOnly) continue;
        const bool flat = dynamic_cast<SpriteRenderer*>(r) || dynamic_cast<LineRenderer*>(r);
        // DrawMesh uses the filter and its mesh without checking them, so renderers lacking either
        // must be dropped here.
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            auto* filter = mr->GetComponent<MeshFilter>();
            if (!filter || !filter->sharedMesh()) continue;
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            if (!skinned->sharedMesh) continue;
        } else if (!flat) {
            continue;
        }
        Bounds bounds = r->bounds();
        // Stale or never computed bounds are not trusted for culling.
        if (bounds.extents.sqrMagnitude() > 0 && Outside(planes, bounds)) continue;
        const float distance = distanceTo(bounds.center);
        const auto& materials = r->sharedMaterials();
        if (flat) {
            // Sprites and lines draw once, with their first material's blend or as transparent.
            Item item;
            item.renderer = r;
            item.order = order;
            item.distance = distance;
            // Null both for an empty list and for an empty first slot; the two cases are then
            // treated alike.
            item.material = materials.empty() ? nullptr : materials.front().get();
            item.state = item.material ? DrawState::Of(item.material) : DrawState::Transparent();
            // The flat program has no lighting, and these strips and quads must show from both
            // sides, so both settings override whatever the material asks for.
            item.state.lit = false;
            item.state.cull = CullMode::Off;
            if (!item.material) item.state.queue = RenderQueue::Transparent;
            item.queue = item.state.queue;
            items.push_back(item);
            continue;
        }
        // Each slot becomes its own item, so one renderer can appear in both an opaque and a
        // transparent queue. A renderer with no slots adds nothing and is not drawn.
        for (const auto& material : materials) {
            Item item;
            item.renderer = r;
            item.order = order;
            item.distance = distance;
            item.material = material.get();
            item.missingMaterial = !material;
            item.state = DrawState::Of(item.material);
            // Unlit, so the missing-material colour shows at full strength even in a dark scene.
            if (item.missingMaterial) item.state.lit = false;
            item.queue = item.state.queue;
            items.push_back(item);
        }
    }
    for (ParticleSystem* p : scene.particles) {
        ++order;
        // Particle systems get no frustum test. An empty one is dropped before it can cost a state
        // change.
        if (p->particleCount() == 0 || !p->isActiveAndEnabled()) continue;
        if (!InMask(camera.cullingMask, p->gameObject().layer())) continue;
        Item item;
        item.particles = p;
        item.order = order;
        // The whole system is placed in the order by its transform, wherever its particles have
        // drifted; BuildParticles sorts the particles among themselves.
        item.distance = distanceTo(p->transform().position());
        item.state = DrawState::Transparent();
        item.queue = item.state.queue;
        items.push_back(item);
    }
    // The queue decides first, then distance. The sort is stable, so items at equal distance keep
    // their collection order: a renderer's materials stay in slot order, and renderers come before
    // particle systems.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.state.sortedBackToFront()) return a.distance > b.distance;
        return a.distance < b.distance;
    });
}

// Uploads what holds for every item of this camera. Uniform values stay with their program, so
// DrawMesh and DrawFlat only set what differs per item.
void SceneRenderer::SetFrameUniforms(const SceneContents& scene) {
    ShaderProgram& s = res_.surface;
    s.Use();
    s.Set("uViewProjection", viewProjection_);
    s.Set("uCameraPosition", cameraPosition_);
    Color ambient = RenderSettings::ambientLight();
    // The intensity scales the ambient colour in Skybox mode only; other modes use the colour as
    // it is.
    if (RenderSettings::ambientMode() == AmbientMode::Skybox) {
        float k = RenderSettings::ambientIntensity();
        ambient = {ambient.r * k, ambient.g * k, ambient.b * k, 1};
    }
    s.Set("uAmbient", Vector3(ambient.r, ambient.g, ambient.b));
    int count = 0;
    for (Light* light : scene.directionalLights) {
        // The surface shader's light arrays hold four entries, so this limit and their size must
        // change together. Disabled lights take no slot: if the first two of six are off, the
        // other four fill slots 0 to 3.
        if (count == 4) break;
        if (!light->isActiveAndEnabled()) continue;
        const std::string index = std::to_string(count);
        Vector3 direction = light->transform().forward();
        Color c = light->color;
        float k = light->intensity;
        // This is the way the light travels; the shader negates it to get the direction towards
        // the light.
        s.Set(("uLightDirection[" + index + "]").c_str(), direction);
        s.Set(("uLightColor[" + index + "]").c_str(), Vector3(c.r * k, c.g * k, c.b * k));
        ++count;
    }
    s.Set("uLightCount", count);
    // Zero turns fog off; the other numbers must match the branches on uFogMode in the surface
    // fragment shader.
    int fogMode = 0;
    if (RenderSettings::fog()) {
        switch (RenderSettings::fogMode()) {
            case FogMode::Linear: fogMode = 1; break;
            case FogMode::Exponential: fogMode = 2; break;
            case FogMode::ExponentialSquared: fogMode = 3; break;
        }
    }
    s.Set("uFogMode", fogMode);
    Color fog = RenderSettings::fogColor();
    s.Set("uFogColor", Vector3(fog.r, fog.g, fog.b));
    // Packed as x density, y start and z end, the order in which the shader reads them.
    s.Set("uFogParameters", Vector3(RenderSettings::fogDensity(), RenderSettings::fogStartDistance(),
                                    RenderSettings::fogEndDistance()));
    res_.flat.Use();
    res_.flat.Set("uViewProjection", viewProjection_);
    // The flat program can also cut shapes by a fill amount. Setting zero here keeps a fill value
    // left in the program from discarding parts of sprites, lines or particles.
    res_.flat.Set("uFill", 0);
}

void SceneRenderer::DrawCamera(const Camera& camera, const SceneContents& scene) {
    cameraPosition_ = camera.transform().position();
    cameraForward_ = camera.transform().forward();
    cameraRight_ = camera.transform().right();
    cameraUp_ = camera.transform().up();
    // The right-hand matrix applies first: world to camera space, then projection to clip space.
    viewProjection_ = camera.projectionMatrix() * camera.worldToCameraMatrix();
    Clear(camera);
    SetFrameUniforms(scene);

    std::vector<Item> items;
    CollectItems(camera, scene, items);
    // One buffer serves all items; clearing it keeps its memory, so later items rarely need to
    // allocate.
    std::vector<GpuVertex> triangles;
    for (const Item& item : items) {
        triangles.clear();
        // An item holds either a particle system or a renderer. Particles must be tested first
        // because their renderer is null.
        if (item.particles) {
            BuildParticles(*item.particles, triangles);
            DrawFlat(item, triangles, res_.textures.dot());
            continue;
        }
        Renderer* r = item.renderer;
        if (auto* mr = dynamic_cast<MeshRenderer*>(r)) {
            DrawMesh(item, mr, nullptr);
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(r)) {
            DrawMesh(item, nullptr, skinned);
        } else if (auto* sprite = dynamic_cast<SpriteRenderer*>(r)) {
            // CollectItems lets sprite renderers without a sprite through, and BuildSprite
            // dereferences it, so they stop here.
            if (!sprite->sprite) continue;
            BuildSprite(*sprite, triangles);
            GLuint texture = res_.textures.Get(sprite->sprite->texture);
            // A texture on the material replaces the sprite's own, but the UVs still come from the
            // sprite.
            if (item.material && item.material->mainTexture()) texture = res_.textures.Get(item.material->mainTexture());
            DrawFlat(item, triangles, texture);
        } else if (auto* line = dynamic_cast<LineRenderer*>(r)) {
            BuildLine(*line, item.material ? item.material->color() : Color::white, triangles);
            GLuint texture = res_.textures.Get(item.material ? item.material->mainTexture() : nullptr);
            DrawFlat(item, triangles, texture);
        }
    }
}

// Exactly one of the two pointers is set, and it says where the mesh comes from. The item supplies
// the material and state, so a renderer with two materials comes through here twice with the same
// mesh.
void SceneRenderer::DrawMesh(const Item& item, MeshRenderer* meshRenderer, SkinnedMeshRenderer* skinned) {
    std::shared_ptr<Mesh> mesh =
        meshRenderer ? meshRenderer->GetComponent<MeshFilter>()->sharedMesh() : skinned->sharedMesh;
    const GpuMeshCache::Entry* gpu = res_.meshes.Get(mesh);
    if (!gpu) return;
    const Material* m = item.material;
    ShaderProgram& s = res_.surface;
    s.Use();
    res_.Apply(item.state);
    Matrix4x4 model = LocalToWorldMatrix(item.renderer->transform());
    s.Set("uModel", model);
    // Normals need the inverse transpose to stay perpendicular under uneven scale. Stretching x by
    // 2 turns the surface direction (1, -1, 0) into (2, -1, 0) and the normal (1, 1, 0) into (0.5,
    // 1, 0), whose dot product is still 0.
    s.Set("uNormalModel", model.inverse().transpose());
    s.Set("uLit", item.state.lit ? 1 : 0);
    s.Set("uAlphaTest", item.state.alphaTest ? 1 : 0);
    s.Set("uCutoff", item.state.cutoff);
    s.Set("uPremultiply", item.state.premultiply ? 1 : 0);
    if (!m) {
        s.Set("uColor", item.missingMaterial ? kMissingMaterial : Color::white);
        s.Set("uTextureScaleOffset", Vector4(1, 1, 0, 0));
        s.Set("uEmission", Vector3::zero);
        res_.BindTexture(res_.textures.white());
    } else {
        s.Set("uColor", m->color());
        Vector2 scale = m->mainTextureScale(), offset = m->mainTextureOffset();
        s.Set("uTextureScaleOffset", Vector4(scale.x, scale.y, offset.x, offset.y));
        Vector3 emission = Vector3::zero;
        // The colour counts only while the keyword is on, so a material can keep an emission
        // colour without glowing.
        if (m->IsKeywordEnabled("_EMISSION") && m->HasColor("_EmissionColor")) {
            Color e = m->GetColor("_EmissionColor");
            emission = {e.r, e.g, e.b};
        }
        s.Set("uEmission", emission);
        res_.BindTexture(res_.textures.Get(m->mainTexture()));
    }
    gl.BindVertexArray(gpu->vao);
    // Rounds down to whole triangles, so 10 indices draw 9. The null pointer is offset zero in the
    // index buffer that the vertex array holds.
    gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(gpu->indexCount / 3 * 3), GL_UNSIGNED_INT, nullptr);
    // Unbinding keeps a later index buffer binding from being recorded in this mesh's vertex
    // array.
    gl.BindVertexArray(0);
    ++res_.drawCalls;
}

void SceneRenderer::DrawFlat(const Item& item, const std::vector<GpuVertex>& triangles, GLuint texture) {
    // A line with fewer than two points ends up here with no triangles, and costs no state change
    // or draw call.
    if (triangles.empty()) return;
    ShaderProgram& s = res_.flat;
    s.Use();
    res_.Apply(item.state);
    // The material's colour is already in the vertices of sprites and lines; setting it here as
    // well would tint them twice.
    s.Set("uColor", Color::white);
    s.Set("uAlphaTest", item.state.alphaTest ? 1 : 0);
    s.Set("uCutoff", item.state.cutoff);
    s.Set("uPremultiply", item.state.premultiply ? 1 : 0);
    res_.BindTexture(texture);
    res_.stream.Draw(triangles);
    ++res_.drawCalls;
}

void SceneRenderer::BuildSprite(const SpriteRenderer& renderer, std::vector<GpuVertex>& out) const {
    const Sprite& sprite = *renderer.sprite;
    Vector2 size = sprite.worldSize();
    // The pivot is a fraction of the size and lands on the transform's origin. Size (2, 1) with
    // pivot (0.5, 0.5) spans (-1, -0.5) to (1, 0.5).
    Vector2 lo{-sprite.pivot.x * size.x, -sprite.pivot.y * size.y};
    Vector2 hi = lo + size;
    Rect uv = sprite.uvRect();
    float u0 = uv.xMin(), u1 = uv.xMax(), v0 = uv.yMin(), v1 = uv.yMax();
    // Flipping swaps texture coordinates rather than corners, so the sprite covers the same area
    // even when its pivot is off centre.
    if (renderer.flipX) std::swap(u0, u1);
    if (renderer.flipY) std::swap(v0, v1);
    Color c = renderer.color;
    if (auto m = renderer.sharedMaterial()) c = Multiply(c, m->color());
    const Transform& t = renderer.transform();
    // Corners go bottom left, top left, top right, bottom right. They are moved to world space
    // here because the flat vertex shader has no model matrix.
    PushQuad(out, GpuVertex(t.TransformPoint({lo.x, lo.y, 0}), {u0, v0}, c),
             GpuVertex(t.TransformPoint({lo.x, hi.y, 0}), {u0, v1}, c),
             GpuVertex(t.TransformPoint({hi.x, hi.y, 0}), {u1, v1}, c),
             GpuVertex(t.TransformPoint({hi.x, lo.y, 0}), {u1, v0}, c));
}

void SceneRenderer::BuildLine(const LineRenderer& line, const Color& tint, std::vector<GpuVertex>& out) const {
    std::vector<Vector3> points;
    for (int i = 0; i < line.positionCount(); ++i) points.push_back(line.GetWorldPosition(i));
    // Repeating the first point adds the closing segment. With only two points it would just
    // retrace the same segment.
    if (line.loop && points.size() > 2) points.push_back(points.front());
    if (points.size() < 2) return;
    // Length travelled up to each point. Segments of 3 and 1 give 0, 3, 4, so width, colour and
    // texture are sampled at 0, 0.75 and 1.
    std::vector<float> along(points.size(), 0.0f);
    for (size_t i = 1; i < points.size(); ++i) along[i] = along[i - 1] + Vector3::Distance(points[i - 1], points[i]);
    const float total = along.back();
    // Each point gets two vertices across the line, facing the camera.
    std::vector<GpuVertex> left(points.size()), right(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        Vector3 before = i > 0 ? points[i] - points[i - 1] : Vector3::zero;
        Vector3 after = i + 1 < points.size() ? points[i + 1] - points[i] : Vector3::zero;
        // Normalising both segments first makes the joint follow their bisector whatever their
        // lengths. An end point has only one segment and follows that.
        Vector3 tangent = (before.normalized() + after.normalized()).normalized();
        // The two directions cancel where the line doubles straight back on itself, so any usable
        // direction is taken.
        if (tangent == Vector3::zero) tangent = cameraRight_;
        Vector3 toCamera = (cameraPosition_ - points[i]).normalized();
        Vector3 side = Vector3::Cross(tangent, toCamera).normalized();
        // The cross product vanishes when the line runs straight at the camera; the camera's up
        // axis still gives the strip a width.
        if (side == Vector3::zero) side = cameraUp_;
        const float t = total > 0 ? along[i] / total : 0.0f;
        const float half = line.WidthAt(t) * 0.5f;
        const Color c = Multiply(line.ColorAt(t), tint);
        left[i] = GpuVertex(points[i] + side * half, {t, 1}, c);
        right[i] = GpuVertex(points[i] - side * half, {t, 0}, c);
    }
    // Neighbouring quads share both vertices of their common point, so the strip has no gaps at
    // bends.
    for (size_t i = 0; i + 1 < points.size(); ++i) PushQuad(out, right[i], left[i], left[i + 1], right[i + 1]);
}

void SceneRenderer::BuildParticles(const ParticleSystem& system, std::vector<GpuVertex>& out) const {
    const bool local = system.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Transform& t = system.transform();
    struct Placed {
        Vector3 position;
        const Particle* particle;
        float depth;
    };
    std::vector<Placed> placed;
    placed.reserve(system.particles().size());
    for (const Particle& p : system.particles()) {
        Vector3 position = local ? t.TransformPoint(p.position) : p.position;
        placed.push_back({position, &p, Vector3::Dot(position - cameraPosition_, cameraForward_)});
    }
    // All particles go out in one draw, so their order in the buffer is their blending order:
    // farthest first.
    std::sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.depth > b.depth; });
    for (const Placed& q : placed) {
        const float half = q.particle->size * 0.5f;
        // Spanning the quad with the camera's own axes keeps it parallel to the screen. The size
        // is the full edge length, hence the half on each side.
        const Vector3 r = cameraRight_ * half, u = cameraUp_ * half;
        const Color& c = q.particle->color;
        PushQuad(out, GpuVertex(q.position - r - u, {0, 0}, c), GpuVertex(q.position - r + u, {0, 1}, c),
                 GpuVertex(q.position + r + u, {1, 1}, c), GpuVertex(q.position + r - u, {1, 0}, c));
    }
}

}  // namespace platform

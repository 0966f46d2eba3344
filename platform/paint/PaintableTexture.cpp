/*
 * Paints a mask texture from points in world space. Prepare runs once, on first use or at Start,
 * and makes the texture, maps its texels onto the mesh and hands the texture to the material.
 * PaintSphere then rejects distant brushes by bounding box, collects candidate texels in local
 * space and tests each in world space. Enabled instances sit in a registry shared by all worlds,
 * which All() filters by world.
 */
#include "platform/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>

#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace platform {

namespace {

std::vector<Ref<PaintableTexture>>& Registry() {
    static std::vector<Ref<PaintableTexture>> registry;
    return registry;
}

unsigned long long g_enableCounter = 0;

// Dividing a world radius by the smallest scale gives a local radius that is long enough on every
// axis: with scale (2, 1, 0.5), a radius of 0.1 becomes 0.2. The floor keeps a flattened object
// from dividing by zero.
float SmallestScale(const Transform& t) {
    Vector3 s = t.lossyScale();
    return std::max(1e-6f, std::min({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)}));
}

}  // namespace

std::vector<PaintableTexture*> PaintableTexture::All(const World& world) {
    auto& registry = Registry();
    // References whose component is gone must be dropped first, since the loop below dereferences
    // every entry.
    std::erase_if(registry, [](const Ref<PaintableTexture>& p) { return !p; });
    std::vector<PaintableTexture*> out;
    for (auto& p : registry) {
        if (&p->world() == &world) out.push_back(p.get());
    }
    std::sort(out.begin(), out.end(),
              [](const PaintableTexture* a, const PaintableTexture* b) { return a->enableOrder_ < b->enableOrder_; });
    return out;
}

void PaintableTexture::Start() { Prepare(); }

void PaintableTexture::OnEnable() {
    // The counter only rises, so enabling a component again moves it to the end of the order.
    enableOrder_ = ++g_enableCounter;
    Registry().emplace_back(this);
}

void PaintableTexture::OnDisable() {
    std::erase_if(Registry(), [this](const Ref<PaintableTexture>& p) { return !p || p.get() == this; });
}

const Mesh* PaintableTexture::SourceMesh() const {
    if (mesh) return mesh.get();
    if (auto* filter = GetComponent<MeshFilter>(); filter && filter->sharedMesh()) return filter->sharedMesh().get();
    if (auto* skinned = GetComponent<SkinnedMeshRenderer>(); skinned && skinned->sharedMesh) {
        return skinned->sharedMesh.get();
    }
    return nullptr;
}

void PaintableTexture::Prepare() {
    if (prepared_) return;
    prepared_ = true;
    texture_ = std::make_shared<Texture2D>(width, height, clearColor);
    texture_->name = name() + " mask";
    texture_->wrapMode = TextureWrapMode::Clamp;
    texture_->Apply();
    // The surface takes the texture's own size, because PaintSphere splits texel indices by that
    // same width.
    if (const Mesh* m = SourceMesh()) surface_ = TexelSurface(*m, texture_->width(), texture_->height());
    if (!textureProperty.empty()) {
        if (auto* renderer = GetComponent<Renderer>()) {
            if (auto material = renderer->material()) material->SetTexture(textureProperty, texture_);
        }
    }
}

const std::shared_ptr<Texture2D>& PaintableTexture::maskTexture() {
    Prepare();
    return texture_;
}

size_t PaintableTexture::paintableTexelCount() {
    Prepare();
    return surface_.coveredCount();
}

void PaintableTexture::Clear() {
    Prepare();
    texture_->Fill(clearColor);
    texture_->Apply();
}

bool PaintableTexture::MayReach(const Vector3& worldPoint, float radius) {
    Prepare();
    if (surface_.coveredCount() == 0) return false;
    Vector3 local = transform().InverseTransformPoint(worldPoint);
    float r = radius / SmallestScale(transform());
    Bounds b = surface_.bounds();
    // Clamping the point into the box gives the box's nearest point, which is the point itself
    // when it lies inside. For a box from 0 to 1, a point at x = 1.3 is 0.3 away, so a local
    // radius of 0.2 misses.
    Vector3 nearest = Vector3::Max(b.min(), Vector3::Min(b.max(), local));
    return (nearest - local).sqrMagnitude() <= r * r;
}

int PaintableTexture::PaintSphere(const Vector3& worldPoint, float radius, const Color& color, unsigned channels,
                                  float opacity) {
    if (radius <= 0 || channels == 0 || !MayReach(worldPoint, radius)) return 0;
    opacity = Mathf::Clamp01(opacity);
    const Transform& t = transform();
    const Vector3 local = t.InverseTransformPoint(worldPoint);
    const float r2 = radius * radius;
    const int w = texture_->width();
    int changed = 0;
    surface_.ForEachNear(local, radius / SmallestScale(t), [&](std::uint32_t index, const Vector3& point) {
        // The local search radius is generous under uneven scale, so the exact test is made in
        // world space, where the brush is a true sphere.
        if ((t.TransformPoint(point) - worldPoint).sqrMagnitude() > r2) return;
        // Indices run row by row: at width 512, index 1030 is x = 6, y = 2.
        int x = static_cast<int>(index % static_cast<std::uint32_t>(w));
        int y = static_cast<int>(index / static_cast<std::uint32_t>(w));
        Color before = texture_->GetPixel(x, y);
        Color after = before;
        for (int ch = 0; ch < 4; ++ch) {
            // A channel at 1 painted towards 0 with opacity 0.25 becomes 0.75, and a second stroke
            // gives 0.5625. Channels whose bit is clear keep their value.
            if (channels & (1u << ch)) after[ch] = before[ch] + (color[ch] - before[ch]) * opacity;
        }
        // A texel already at the brush colour is neither written nor counted, so a brush resting
        // on a finished patch returns 0 and skips Apply.
        if (after.r != before.r || after.g != before.g || after.b != before.b || after.a != before.a) {
            texture_->SetPixel(x, y, after);
            ++changed;
        }
    });
    if (changed > 0) texture_->Apply();
    return changed;
}

}  // namespace platform

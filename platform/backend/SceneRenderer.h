#pragma once
#include <vector>

#include "platform/backend/DrawState.h"
#include "platform/backend/GlApi.h"
#include "platform/backend/GpuVertex.h"
#include "platform/math/Matrix4x4.h"
#include "platform/math/Vector3.h"

namespace platform {

class Camera;
class LineRenderer;
class Material;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class RenderResources;
class SkinnedMeshRenderer;
class SpriteRenderer;
struct SceneContents;

// Draws what one camera sees of the world: clears its viewport by its clear flags, then the
// renderers of the layers in its culling mask, opaque queues first (nearest first) and the
// transparent queues after them (farthest first), lit by the directional lights and the
// ambient light.
class SceneRenderer {
public:
    explicit SceneRenderer(RenderResources& resources) : res_(resources) {}

    void DrawCamera(const Camera& camera, const SceneContents& scene);

    // The colour a Skybox clear shows.
    static constexpr float kSky[3] = {0.53f, 0.70f, 0.88f};

private:
    struct Item {
        int queue = 0;
        float distance = 0;
        size_t order = 0;
        Renderer* renderer = nullptr;
        ParticleSystem* particles = nullptr;
        const Material* material = nullptr;
        bool missingMaterial = false;
        DrawState state;
    };

    void Clear(const Camera& camera);
    void CollectItems(const Camera& camera, const SceneContents& scene, std::vector<Item>& items) const;
    void SetFrameUniforms(const SceneContents& scene);
    void DrawMesh(const Item& item, MeshRenderer* meshRenderer, SkinnedMeshRenderer* skinned);
    void DrawFlat(const Item& item, const std::vector<GpuVertex>& triangles, GLuint texture);
    void BuildSprite(const SpriteRenderer& sprite, std::vector<GpuVertex>& out) const;
    void BuildLine(const LineRenderer& line, const Color& tint, std::vector<GpuVertex>& out) const;
    void BuildParticles(const ParticleSystem& system, std::vector<GpuVertex>& out) const;

    RenderResources& res_;
    Matrix4x4 viewProjection_;
    Vector3 cameraPosition_;
    Vector3 cameraRight_;
    Vector3 cameraUp_;
    Vector3 cameraForward_;
};

}  // namespace platform

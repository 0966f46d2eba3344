#include "platform/render/content/RenderContent.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/AssetKinds.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ReadContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Texture2D.h"

namespace platform {

namespace {

using nlohmann::json;

// Primitive meshes by name: "Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad".
std::shared_ptr<Mesh> LoadMesh(const json& v, ReadContext& ctx) {
    if (!v.is_string()) ctx.Fail("expected a primitive mesh name, got " + ReadContext::Describe(v));
    const std::string name = v.get<std::string>();
    if (name == "Cube") return Mesh::Cube();
    if (name == "Sphere") return Mesh::Sphere();
    if (name == "Capsule") return Mesh::Capsule();
    if (name == "Cylinder") return Mesh::Cylinder();
    if (name == "Plane") return Mesh::Plane();
    if (name == "Quad") return Mesh::Quad();
    ctx.Fail("unknown primitive mesh '" + name + "' (expected Cube, Sphere, Capsule, Cylinder, Plane or Quad)");
}

// A colour ("#RRGGBB", a list) or {"color": ..., "shader": ...}.
std::shared_ptr<Material> LoadMaterial(const json& v, ReadContext& ctx) {
    std::string shader = "Standard";
    if (v.is_object() && v.contains("shader")) {
        auto scope = ctx.Field("shader");
        shader = detail::ReadPlain<std::string>(v["shader"], ctx);
    }
    auto material = std::make_shared<Material>(shader);
    auto scope = ctx.Field("color");
    if (v.is_object() && !v.contains("color")) ctx.Fail("a material needs a colour");
    material->SetColor(detail::ReadColor(v.is_object() ? v["color"] : v, ctx));
    return material;
}

// The coverage (0..1) of a texel whose centre lies at radius r (in texels) from the texture's
// centre, for a disc of outer radius `outer` with a hole of radius `inner`; one texel of soft
// edge on each side so the outline does not stair-step.
float ShapeCoverage(float r, float outer, float inner) {
    const float outside = std::clamp(outer - r + 0.5f, 0.0f, 1.0f);
    const float hole = inner > 0 ? std::clamp(r - inner + 0.5f, 0.0f, 1.0f) : 1.0f;
    return outside * hole;
}

// {"width": w, "height": h, "color": c}: a plain texture; with "shape": "Disc" or "Ring" the
// colour covers only a disc inscribed in the texture (a ring: without the inner part of
// radius "inner", a fraction of the outer radius) and the rest is transparent.
std::shared_ptr<Texture2D> LoadTexture(const json& v, ReadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a texture as {\"width\", \"height\", \"color\"}");
    auto size = [&](const char* key) {
        if (!v.contains(key)) return 4;
        auto scope = ctx.Field(key);
        return detail::ReadPlain<int>(v[key], ctx);
    };
    const int width = size("width");
    const int height = size("height");
    Color colour = Color::white;
    if (v.contains("color")) {
        auto scope = ctx.Field("color");
        colour = detail::ReadColor(v["color"], ctx);
    }
    auto texture = std::make_shared<Texture2D>(width, height, colour);
    if (!v.contains("shape")) return texture;
    std::string shape;
    {
        auto scope = ctx.Field("shape");
        shape = detail::ReadPlain<std::string>(v["shape"], ctx);
        if (shape != "Disc" && shape != "Ring") ctx.Fail("unknown shape '" + shape + "' (expected Disc or Ring)");
    }
    float inner = 0;
    if (shape == "Ring") {
        inner = 0.6f;
        if (v.contains("inner")) {
            auto scope = ctx.Field("inner");
            inner = detail::ReadPlain<float>(v["inner"], ctx);
            if (!(inner >= 0 && inner < 1)) ctx.Fail("a ring's inner radius is a fraction from 0 up to 1");
        }
    }
    const float outer = 0.5f * static_cast<float>(std::min(width, height));
    const float cx = 0.5f * static_cast<float>(width), cy = 0.5f * static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const float r = std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
            Color c = colour;
            c.a *= ShapeCoverage(r, outer, inner * outer);
            texture->SetPixel(x, y, c);
        }
    }
    texture->Apply();
    return texture;
}

// A sprite over a whole texture, given as a texture is.
std::shared_ptr<Sprite> LoadSprite(const json& v, ReadContext& ctx) { return Sprite::Create(LoadTexture(v, ctx)); }

}  // namespace

void RegisterRenderContent() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    AssetKinds::Register<Mesh>("Mesh", &LoadMesh);
    AssetKinds::Register<Material>("Material", &LoadMaterial);
    AssetKinds::Register<Texture2D>("Texture2D", &LoadTexture);
    AssetKinds::Register<Sprite>("Sprite", &LoadSprite);
}

}  // namespace platform

#include "platform/render/content/RenderContent.h"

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

// {"width": w, "height": h, "color": c}: a plain texture.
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
    return std::make_shared<Texture2D>(width, height, colour);
}

}  // namespace

void RegisterRenderContent() {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<MeshFilter>("MeshFilter");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<SkinnedMeshRenderer>("SkinnedMeshRenderer");
    ComponentRegistry::Register<LineRenderer>("LineRenderer");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    AssetKinds::Register<Mesh>("Mesh", &LoadMesh);
    AssetKinds::Register<Material>("Material", &LoadMaterial);
    AssetKinds::Register<Texture2D>("Texture2D", &LoadTexture);
}

}  // namespace platform

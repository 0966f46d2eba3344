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
    auto material = std::make_shared<Material>(v.is_object() ? v.value("shader", "Standard") : "Standard");
    const json& colour = v.is_object() ? v.at("color") : v;
    auto scope = ctx.Field("color");
    material->SetColor(detail::ReadColor(colour, ctx));
    return material;
}

// {"width": w, "height": h, "color": c}: a plain texture.
std::shared_ptr<Texture2D> LoadTexture(const json& v, ReadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected a texture as {\"width\", \"height\", \"color\"}");
    const int width = v.value("width", 4);
    const int height = v.value("height", 4);
    Color colour = v.contains("color") ? detail::ReadColor(v["color"], ctx) : Color::white;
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

#pragma once
#include <memory>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Mesh.h"

namespace platform {
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Tillora {

// A flat grid of grass quads centred on the object, built into the object's mesh holder at
// creation. Indices are 32-bit: a big field passes 65535 vertices long before it looks dense.
class GrassMesh : public platform::Behaviour {
public:
    float width = 1;
    float height = 1;
    float spacing = 1;
    platform::Ref<platform::MeshRenderer> render;   // found at creation; may be missing
    platform::Ref<platform::MeshFilter> mesh;       // found at creation; may be missing

    // A new mesh named "GrassMesh"; empty when a size is below 0.01.
    std::shared_ptr<platform::Mesh> CreateMesh() const;
    void RefreshMesh();

    static void Declare(platform::Declaration<GrassMesh>& d) {
        d.Field("width", &GrassMesh::width).Field("height", &GrassMesh::height).Field("spacing", &GrassMesh::spacing);
    }

    void Awake() override;
};

}  // namespace Tillora

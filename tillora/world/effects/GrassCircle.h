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

// A disc of grass made of rings and spokes around the object, built into the object's mesh
// holder at creation. Indices are 32-bit, as for the flat grid.
class GrassCircle : public platform::Behaviour {
public:
    float radius = 1;
    float spacing = 1;
    int precision = 10;                             // spokes round the full circle
    platform::Ref<platform::MeshRenderer> render;   // found at creation; may be missing
    platform::Ref<platform::MeshFilter> mesh;       // found at creation; may be missing

    // A new mesh named "GrassMesh"; empty when precision is below 1 or a size below 0.01.
    std::shared_ptr<platform::Mesh> CreateMesh() const;
    void RefreshMesh();

    static void Declare(platform::Declaration<GrassCircle>& d) {
        d.Field("radius", &GrassCircle::radius).Field("spacing", &GrassCircle::spacing).Field("precision", &GrassCircle::precision);
    }

    void Awake() override;
};

}  // namespace Tillora

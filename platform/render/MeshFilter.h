#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

namespace platform {

// Holds the mesh that the object's MeshRenderer draws. As with materials, `mesh()` is this
// filter's own mesh (the shared one is copied on first use, or a new empty mesh is made when
// there is none) while `sharedMesh()` may be shared with other filters.
class MeshFilter : public Component {
public:
    const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); own_.reset(); }
    std::shared_ptr<Mesh> mesh();
    void SetMesh(std::shared_ptr<Mesh> mesh) { SetSharedMesh(std::move(mesh)); }

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Setter("mesh", &MeshFilter::SetSharedMesh);
    }

private:
    std::shared_ptr<Mesh> mesh_;
    std::weak_ptr<Mesh> own_;
};

}  // namespace platform

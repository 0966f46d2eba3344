/*
 * Gives a filter its own copy of its mesh when first asked, and that same copy until another mesh
 * is set.
 */
#include "platform/render/MeshFilter.h"

namespace platform {

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (mesh_ && own_.lock() == mesh_) return mesh_;
    auto copy = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
    if (mesh_) copy->name = mesh_->name + " Instance";
    mesh_ = copy;
    own_ = copy;
    return copy;
}

}  // namespace platform

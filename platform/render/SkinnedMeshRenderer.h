#pragma once
#include <memory>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

// A mesh bent by a skeleton. Headless it is the mesh, its bones and its materials as data.
class SkinnedMeshRenderer : public Renderer {
public:
    std::shared_ptr<Mesh> sharedMesh;
    std::vector<Ref<SceneObject>> bones;
    Ref<SceneObject> rootBone;  // may be missing

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("mesh", &SkinnedMeshRenderer::sharedMesh);
        Renderer::Declare(d);
    }

    // The mesh's bounds carried through the root bone's transform (the object's without one).
    Bounds bounds() const override;
};

}  // namespace platform

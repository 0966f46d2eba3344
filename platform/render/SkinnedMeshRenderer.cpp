/*
 * Places the mesh's stored box by the root bone if there is one; the other bones do not affect it.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/Transform.h"

namespace platform {

Bounds SkinnedMeshRenderer::bounds() const {
    if (!sharedMesh) return Renderer::bounds();
    const Transform& t = rootBone ? rootBone->transform() : transform();
    return TransformBounds(t, sharedMesh->bounds);
}

}  // namespace platform

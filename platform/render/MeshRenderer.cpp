/*
 * Takes the world box of a drawn mesh from the filter beside it, or the base class's point without
 * one.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshFilter.h"

namespace platform {

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->sharedMesh()) return Renderer::bounds();
    return TransformBounds(transform(), filter->sharedMesh()->bounds);
}

}  // namespace platform

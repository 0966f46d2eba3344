/*
 * Boxes a sprite in the world, with its pivot at the object's origin.
 */
#include "platform/render/SpriteRenderer.h"

namespace platform {

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    Vector2 size = sprite->worldSize();
    Vector2 pivot = sprite->pivot;
    // With pivot.x 0, a sprite 2 wide has its centre at x 1.
    Vector3 centre{(0.5f - pivot.x) * size.x, (0.5f - pivot.y) * size.y, 0};
    return TransformBounds(transform(), Bounds(centre, {size.x, size.y, 0}));
}

}  // namespace platform

#pragma once
#include <memory>

#include "platform/math/Color.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"

namespace platform {

// Draws a sprite as a flat picture in the world, in the object's x-y plane.
class SpriteRenderer : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;  // may be missing: nothing is drawn
    Color color = Color::white;
    bool flipX = false;
    bool flipY = false;

    // The sprite's world size around its pivot, carried through the transform.
    Bounds bounds() const override;
};

}  // namespace platform

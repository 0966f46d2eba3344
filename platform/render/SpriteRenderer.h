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

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("sprite", &SpriteRenderer::sprite)
            .Field("color", &SpriteRenderer::color)
            .Field("flipX", &SpriteRenderer::flipX)
            .Field("flipY", &SpriteRenderer::flipY);
        Renderer::Declare(d);
    }

    // The sprite's world size around its pivot, carried through the transform.
    Bounds bounds() const override;
};

}  // namespace platform

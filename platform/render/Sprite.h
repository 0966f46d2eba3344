#pragma once
#include <memory>
#include <string>

#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Rect.h"
#include "platform/render/Texture2D.h"

namespace platform {

// A region of a texture drawn as a picture (canvas images, icons). Shared between users by
// std::shared_ptr; a sprite without a texture draws as plain colour.
class Sprite {
public:
    std::string name;
    std::shared_ptr<Texture2D> texture;  // may be missing
    Rect rect;                            // texels of the texture, from the bottom-left
    Vector2 pivot{0.5f, 0.5f};            // within the rect, 0..1
    float pixelsPerUnit = 100.0f;
    Vector4 border;                       // nine-slice margins in texels: left, bottom, right, top

    Sprite() = default;
    Sprite(std::string name_, std::shared_ptr<Texture2D> texture_, const Rect& rect_,
           const Vector2& pivot_ = {0.5f, 0.5f}, float pixelsPerUnit_ = 100.0f);

    // A sprite over the whole texture (or a 1x1 rect when there is none).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, std::string name = {});
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    // The rect in texture coordinates 0..1 (the unit square without a texture).
    Rect uvRect() const;
    // Size in world units: rect size / pixelsPerUnit.
    Vector2 worldSize() const;
};

}  // namespace platform

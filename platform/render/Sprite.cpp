/*
 * Makes sprites from textures and converts their texel rect to texture coordinates and world size.
 */
#include "platform/render/Sprite.h"

namespace platform {

Sprite::Sprite(std::string name_, std::shared_ptr<Texture2D> texture_, const Rect& rect_, const Vector2& pivot_,
               float pixelsPerUnit_)
    : name(std::move(name_)), texture(std::move(texture_)), rect(rect_), pivot(pivot_), pixelsPerUnit(pixelsPerUnit_) {}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, std::string name) {
    Rect whole = texture ? Rect(0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height()))
                         : Rect(0, 0, 1, 1);
    // A given name wins; an empty one is replaced by the texture's.
    if (name.empty() && texture) name = texture->name;
    return std::make_shared<Sprite>(std::move(name), std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    // The name is read before the texture pointer is moved away below.
    std::string name = texture ? texture->name : std::string();
    return std::make_shared<Sprite>(std::move(name), std::move(texture), rect, pivot, pixelsPerUnit);
}

Rect Sprite::uvRect() const {
    if (!texture) return {0, 0, 1, 1};
    float w = static_cast<float>(texture->width());
    float h = static_cast<float>(texture->height());
    // A 32 x 32 rect at (64, 0) in a 128 x 64 texture gives (0.5, 0, 0.25, 0.5).
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

Vector2 Sprite::worldSize() const {
    // Zero or negative density counts as 1, avoiding a division by zero. At 100, a rect 200 texels
    // wide is 2 units wide.
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 1.0f;
    return {rect.width / ppu, rect.height / ppu};
}

}  // namespace platform

/*
 * Reads and writes shader properties kept in one map per kind. Texture scale and offset share the
 * single vector "_MainTex_ST", scale in x and y, offset in z and w, so setting one half first
 * reads the other and writes both back.
 */
#include "platform/render/Material.h"

namespace platform {

namespace {

// Looks up without inserting, so reading an unset property does not make the Has... queries true.
template <class Map>
typename Map::mapped_type Find(const Map& map, const std::string& key) {
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}

}  // namespace

Color Material::color() const { return HasColor("_Color") ? GetColor("_Color") : Color::white; }

Vector2 Material::mainTextureScale() const {
    // An unset vector reads as zero, which would be a scale of 0; the offset needs no such check
    // because zero is its default.
    if (!HasVector("_MainTex_ST")) return Vector2::one;
    Vector4 st = GetVector("_MainTex_ST");
    return {st.x, st.y};
}

Vector2 Material::mainTextureOffset() const {
    Vector4 st = GetVector("_MainTex_ST");
    return {st.z, st.w};
}

void Material::SetMainTextureScale(const Vector2& scale) {
    Vector2 offset = mainTextureOffset();
    SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}

void Material::SetMainTextureOffset(const Vector2& offset) {
    // On an unset material this reads (1, 1), so an offset of (0.5, 0) stores (1, 1, 0.5, 0).
    Vector2 scale = mainTextureScale();
    SetVector("_MainTex_ST", {scale.x, scale.y, offset.x, offset.y});
}

Color Material::GetColor(const std::string& property) const { return Find(colors_, property); }
float Material::GetFloat(const std::string& property) const { return Find(floats_, property); }
int Material::GetInt(const std::string& property) const { return Find(ints_, property); }
Vector4 Material::GetVector(const std::string& property) const { return Find(vectors_, property); }
std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
    return Find(textures_, property);
}

bool Material::HasProperty(const std::string& property) const {
    return HasColor(property) || HasFloat(property) || HasInt(property) || HasVector(property) ||
           HasTexture(property);
}

// Replaces the maps instead of merging them: properties set only here are lost. Textures stay
// shared with `other`, and the render queues are left alone.
void Material::CopyPropertiesFrom(const Material& other) {
    colors_ = other.colors_;
    floats_ = other.floats_;
    ints_ = other.ints_;
    vectors_ = other.vectors_;
    textures_ = other.textures_;
    keywords_ = other.keywords_;
}

}  // namespace platform

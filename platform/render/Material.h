#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/render/Texture2D.h"

namespace platform {

// Standard render queues: lower draws first.
struct RenderQueue {
    static constexpr int Background = 1000;
    static constexpr int Geometry = 2000;
    static constexpr int AlphaTest = 2450;
    static constexpr int Transparent = 3000;
    static constexpr int Overlay = 4000;
};

// How a surface is drawn: a shader name and the values it reads, by property name ("_Color",
// "_MainTex", "_Glossiness"...). A copy (the copy constructor) is independent of the original,
// except that both keep pointing at the same textures. Shared by std::shared_ptr.
class Material {
public:
    std::string name;
    std::string shader = "Standard";
    // The draw order; -1 takes the shader's own queue (`shaderRenderQueue`).
    int renderQueue = -1;
    int shaderRenderQueue = RenderQueue::Geometry;

    Material() = default;
    explicit Material(std::string shaderName) : shader(std::move(shaderName)) {}
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    int effectiveRenderQueue() const { return renderQueue < 0 ? shaderRenderQueue : renderQueue; }

    // "_Color" and "_MainTex", the properties most shaders have. `color` answers white when unset.
    Color color() const;
    void SetColor(const Color& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture2D> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture("_MainTex", std::move(texture)); }
    Vector2 mainTextureScale() const;
    Vector2 mainTextureOffset() const;
    void SetMainTextureScale(const Vector2& scale);
    void SetMainTextureOffset(const Vector2& offset);

    // A property of one kind is separate from one of another kind under the same name, and
    // reading an unset property answers the kind's zero (an empty texture).
    void SetColor(const std::string& property, const Color& value) { colors_[property] = value; }
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property) const;
    void SetInt(const std::string& property, int value) { ints_[property] = value; }
    int GetInt(const std::string& property) const;
    void SetVector(const std::string& property, const Vector4& value) { vectors_[property] = value; }
    Vector4 GetVector(const std::string& property) const;
    void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
        textures_[property] = std::move(texture);
    }
    std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
    // Set as any kind.
    bool HasProperty(const std::string& property) const;
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    bool HasInt(const std::string& property) const { return ints_.count(property) != 0; }
    bool HasVector(const std::string& property) const { return vectors_.count(property) != 0; }
    bool HasTexture(const std::string& property) const { return textures_.count(property) != 0; }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }
    // Enabled keywords in name order.
    std::vector<std::string> shaderKeywords() const { return {keywords_.begin(), keywords_.end()}; }

    // Copies every property and keyword of `other` (not its name or shader).
    void CopyPropertiesFrom(const Material& other);

    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, int>& ints() const { return ints_; }
    const std::map<std::string, Vector4>& vectors() const { return vectors_; }
    const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::map<std::string, int> ints_;
    std::map<std::string, Vector4> vectors_;
    std::map<std::string, std::shared_ptr<Texture2D>> textures_;
    std::set<std::string> keywords_;
};

}  // namespace platform

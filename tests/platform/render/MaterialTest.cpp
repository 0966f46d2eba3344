/*
 * Checks the material's property store, its shortcuts, keywords, render queue and copying.
 * Properties are looked up by name and kind together, and reading one that was never set gives a
 * zero value instead of failing. Copies take their own properties and keywords but point to the
 * same texture objects.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"

using namespace platform;

namespace {

TEST(MaterialTest, PropertiesOfEachKindAreKeptApart) {
    Material m;
    m.SetColor("_Color", Color::red);
    // The same name as the colour above: a float must neither overwrite it nor be found as an int.
    m.SetFloat("_Color", 2.5f);
    m.SetInt("_ZWrite", 1);
    m.SetVector("_MainTex_ST", {2, 3, 0.5f, 0});
    auto texture = std::make_shared<Texture2D>(4, 4);
    m.SetTexture("_FurMask", texture);

    EXPECT_EQ(m.GetColor("_Color"), Color::red);
    EXPECT_FLOAT_EQ(m.GetFloat("_Color"), 2.5f);
    EXPECT_EQ(m.GetInt("_ZWrite"), 1);
    EXPECT_EQ(m.GetVector("_MainTex_ST"), Vector4(2, 3, 0.5f, 0));
    EXPECT_EQ(m.GetTexture("_FurMask"), texture);
    // The vector _MainTex_ST holds the scale in x and y and the offset in z and w, so {2, 3, 0.5,
    // 0} reads as scale 2, 3 and offset 0.5, 0.
    EXPECT_EQ(m.mainTextureScale(), Vector2(2, 3));
    EXPECT_EQ(m.mainTextureOffset(), Vector2(0.5f, 0));

    EXPECT_TRUE(m.HasProperty("_ZWrite"));
    EXPECT_FALSE(m.HasInt("_Color"));
    EXPECT_FALSE(m.HasProperty("_SrcBlend"));
    // Unset properties read as zero.
    EXPECT_EQ(m.GetColor("_Missing"), Color::clear);
    EXPECT_EQ(m.GetInt("_Missing"), 0);
    EXPECT_EQ(m.GetTexture("_Missing"), nullptr);

    m.SetTexture("_FurMask", nullptr);  // cleared, but still a property
    EXPECT_TRUE(m.HasTexture("_FurMask"));
    EXPECT_EQ(m.GetTexture("_FurMask"), nullptr);
}

TEST(MaterialTest, ColourAndTextureShortcutsUseTheStandardNames) {
    Material m;
    // An unset _Color reads as clear through GetColor's zero rule, but this shortcut falls back to
    // white, and the scale to one.
    EXPECT_EQ(m.color(), Color::white);  // white until set
    EXPECT_EQ(m.mainTextureScale(), Vector2::one);
    m.SetColor(Color::blue);
    EXPECT_EQ(m.GetColor("_Color"), Color::blue);
    auto texture = std::make_shared<Texture2D>(2, 2);
    m.SetMainTexture(texture);
    EXPECT_EQ(m.GetTexture("_MainTex"), texture);
}

TEST(MaterialTest, KeywordsAndRenderQueue) {
    Material m;
    // -1 means no queue of its own, so the effective queue falls back to Geometry.
    EXPECT_EQ(m.renderQueue, -1);
    EXPECT_EQ(m.effectiveRenderQueue(), RenderQueue::Geometry);
    m.renderQueue = RenderQueue::Transparent;
    EXPECT_EQ(m.effectiveRenderQueue(), 3000);

    m.EnableKeyword("_ALPHABLEND_ON");
    m.EnableKeyword("_ALPHATEST_ON");
    // Enabling a keyword twice must not list it twice, and disabling one that was never enabled
    // does nothing.
    m.EnableKeyword("_ALPHABLEND_ON");
    EXPECT_TRUE(m.IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(m.shaderKeywords(), (std::vector<std::string>{"_ALPHABLEND_ON", "_ALPHATEST_ON"}));
    m.DisableKeyword("_ALPHATEST_ON");
    m.DisableKeyword("_NEVER_ON");
    EXPECT_FALSE(m.IsKeywordEnabled("_ALPHATEST_ON"));
    EXPECT_EQ(m.shaderKeywords().size(), 1u);
}

TEST(MaterialTest, ACopyIsIndependentButSharesTextures) {
    auto texture = std::make_shared<Texture2D>(2, 2);
    Material original("Custom/Fur");
    original.name = "Sheep";
    original.SetColor(Color::white);
    original.SetTexture("_MainTex", texture);
    original.EnableKeyword("_FUR");
    original.renderQueue = 2450;

    Material copy(original);
    copy.SetColor(Color::black);
    copy.DisableKeyword("_FUR");
    copy.renderQueue = 3000;
    // Written after the copy was made, so finding red through the copy proves that the texture is
    // shared.
    texture->SetPixel(0, 0, Color::red);

    EXPECT_EQ(original.color(), Color::white);
    EXPECT_TRUE(original.IsKeywordEnabled("_FUR"));
    EXPECT_EQ(original.renderQueue, 2450);
    EXPECT_EQ(copy.shader, "Custom/Fur");
    EXPECT_EQ(copy.GetTexture("_MainTex")->GetPixel(0, 0), Color::red);

    Material other;
    other.CopyPropertiesFrom(original);
    // Copying properties brings colours and keywords across but leaves the target's own shader in
    // place.
    EXPECT_EQ(other.shader, "Standard");
    EXPECT_TRUE(other.IsKeywordEnabled("_FUR"));
    EXPECT_EQ(other.color(), Color::white);
}

}  // namespace

/*
 * Checks pixel storage and sampling in textures, the mapping from sprites to texture coordinates
 * and world size, and rectangle arithmetic. Pixel rows are stored from the bottom up, and
 * rectangles include their minimum edges but not their maximum ones.
 */
#include <gtest/gtest.h>

#include "platform/render/Rect.h"
#include "platform/render/Sprite.h"
#include "platform/render/Texture2D.h"

using namespace platform;

namespace {

TEST(Texture2DTest, PixelsRoundTripAndOutsideWritesAreIgnored) {
    Texture2D t(3, 2, Color::black);
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.height(), 2);
    t.SetPixel(2, 1, Color::green);
    t.SetPixel(3, 0, Color::red);
    t.SetPixel(-1, 0, Color::red);
    EXPECT_EQ(t.GetPixel(2, 1), Color::green);
    // Pixel 2, 1 in a texture 3 wide is at index 1 * 3 + 2 = 5.
    EXPECT_EQ(t.GetPixels()[5], Color::green);  // row by row from the bottom
    for (const Color& c : t.GetPixels()) EXPECT_NE(c, Color::red);
}

TEST(Texture2DTest, ReadsOutsideWrapOrClamp) {
    Texture2D t(2, 2, Color::black);
    t.SetPixel(1, 0, Color::white);
    EXPECT_EQ(t.GetPixel(3, 0), Color::white);   // repeat
    // Repeat wraps negative and large coordinates alike: with size 2, x = -1 becomes 1 and y = 2
    // becomes 0, the white pixel.
    EXPECT_EQ(t.GetPixel(-1, 2), Color::white);
    t.wrapMode = TextureWrapMode::Clamp;
    // Clamping takes 9 to 1 and -4 to 0, the same white pixel.
    EXPECT_EQ(t.GetPixel(9, -4), Color::white);
    EXPECT_EQ(t.GetPixel(-9, 0), Color::black);
}

TEST(Texture2DTest, BilinearBlendsNeighbours) {
    Texture2D t(2, 1, Color::black);
    t.wrapMode = TextureWrapMode::Clamp;
    t.SetPixel(1, 0, Color::white);
    EXPECT_EQ(t.GetPixelBilinear(0.25f, 0.5f), Color::black);  // a texel centre
    // Two texels have their centres at 0.25 and 0.75, so 0.5 is halfway between them and mixes
    // them equally.
    EXPECT_EQ(t.GetPixelBilinear(0.5f, 0.5f), Color(0.5f, 0.5f, 0.5f, 1));
}

TEST(Texture2DTest, SetPixelsRefusesAWrongCountAndApplyBumpsTheVersion) {
    Texture2D t(2, 2);
    // One colour for four pixels is refused as a whole, leaving the initial white.
    EXPECT_FALSE(t.SetPixels({Color::red}));
    EXPECT_EQ(t.GetPixel(0, 0), Color::white);
    EXPECT_TRUE(t.SetPixels(std::vector<Color>(4, Color::red)));
    auto v = t.version();
    t.Apply();
    EXPECT_GT(t.version(), v);
    t.Reinitialize(0, 5);
    EXPECT_EQ(t.width(), 1);
    // The width of 0 is raised to 1, so there are 1 * 5 pixels.
    EXPECT_EQ(t.GetPixels().size(), 5u);
}

TEST(SpriteTest, RectMapsToTextureCoordinatesAndWorldSize) {
    auto texture = std::make_shared<Texture2D>(256, 128);
    texture->name = "atlas";
    auto whole = Sprite::Create(texture);
    EXPECT_EQ(whole->name, "atlas");
    EXPECT_EQ(whole->rect, Rect(0, 0, 256, 128));

    auto icon = Sprite::Create(texture, {64, 32, 64, 32}, {0, 0}, 32);
    // The coordinates are fractions of the texture: 64 / 256, 32 / 128 and 64 / 256 are 0.25 each.
    // At 32 pixels per unit the size is 64 / 32 by 32 / 32.
    Rect uv = icon->uvRect();
    EXPECT_FLOAT_EQ(uv.x, 0.25f);
    EXPECT_FLOAT_EQ(uv.y, 0.25f);
    EXPECT_FLOAT_EQ(uv.width, 0.25f);
    EXPECT_EQ(icon->worldSize(), Vector2(2, 1));

    auto plain = Sprite::Create(nullptr);
    EXPECT_EQ(plain->uvRect(), Rect(0, 0, 1, 1));
}

TEST(RectTest, EdgesContainmentAndOverlap) {
    Rect r(10, 20, 30, 40);
    EXPECT_FLOAT_EQ(r.xMax(), 40);
    EXPECT_EQ(r.center(), Vector2(25, 40));
    EXPECT_TRUE(r.Contains({10, 20}));   // minimum edges inside
    EXPECT_FALSE(r.Contains({40, 30}));  // maximum edges outside
    // Negative sizes reach back from the corner: this spans x 10 to 40 and y 20 to 60, the same
    // area as r.
    EXPECT_TRUE(Rect(40, 60, -30, -40).Contains({25, 40}));
    EXPECT_TRUE(r.Overlaps({39, 59, 5, 5}));
    // Touching along an edge is not an overlap; the case above shares a strip one unit wide.
    EXPECT_FALSE(r.Overlaps({40, 20, 5, 5}));
    // The point's place within the rectangle: (25 - 10) / 30 = 0.5 and (60 - 20) / 40 = 1.
    EXPECT_EQ(r.NormalizedPosition({25, 60}), Vector2(0.5f, 1));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 4, 8), Rect(1, 2, 3, 6));
}

}  // namespace

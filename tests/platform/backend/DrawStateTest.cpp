/*
 * Checks how DrawState::Of turns a material's integers, keywords, shader and render queue into the
 * values the renderer draws with. StandardIn builds a standard material in a numbered blend mode,
 * and the parameterised suite compares the derived state with one ModeCase row per mode. The
 * remaining tests cover the factor table and materials that set no blend factors, including a null
 * one. They need no GL context, because only constants and plain values are compared.
 */
#include <gtest/gtest.h>

#include "platform/backend/DrawState.h"
#include "platform/render/Material.h"

using namespace platform;

namespace {

// A standard material switched to a blend mode the way the game's material tool does it.
Material StandardIn(int mode) {
    struct Row {
        int src, dst, zwrite;
        const char* keyword;
        int queue;
    };
    // The row index is the mode number, so callers must pass 0 to 3; nothing checks the range. A
    // queue of -1 means the material sets none of its own, and the Opaque case expects that to
    // come out as 2000.
    const Row rows[] = {{1, 0, 1, nullptr, -1},
                        {1, 0, 1, "_ALPHATEST_ON", 2450},
                        {5, 10, 0, "_ALPHABLEND_ON", 3000},
                        {1, 10, 0, "_ALPHAPREMULTIPLY_ON", 3000}};
    Material m("Standard");
    m.SetColor(Color::white);
    m.SetTexture("_MainTex", nullptr);
    m.SetInt("_SrcBlend", rows[mode].src);
    m.SetInt("_DstBlend", rows[mode].dst);
    m.SetInt("_ZWrite", rows[mode].zwrite);
    // Only row 0 has a null keyword, and it leaves the fresh material without any of the three.
    if (rows[mode].keyword) m.EnableKeyword(rows[mode].keyword);
    m.renderQueue = rows[mode].queue;
    return m;
}

struct ModeCase {
    const char* name;
    int mode;
    int queue;
    bool blend;
    GLenum src, dst;
    bool depthWrite, alphaTest, premultiply, backToFront;

    // GoogleTest finds this by argument lookup and prints the case name in failures instead of the
    // raw bytes of the struct.
    friend void PrintTo(const ModeCase& c, std::ostream* out) { *out << c.name; }
};

class RenderModeStateTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(RenderModeStateTest, ModeSetsBlendDepthWriteAndQueue) {
    const ModeCase& c = GetParam();
    Material m = StandardIn(c.mode);
    DrawState s = DrawState::Of(&m);
    EXPECT_EQ(s.queue, c.queue);
    EXPECT_EQ(s.blend, c.blend);
    // Factors matter only while blending is on, so the GL_ONE and GL_ZERO in the two non-blending
    // rows are placeholders that are not compared.
    if (c.blend) {
        EXPECT_EQ(s.sourceFactor, c.src);
        EXPECT_EQ(s.destinationFactor, c.dst);
    }
    EXPECT_EQ(s.depthWrite, c.depthWrite);
    EXPECT_EQ(s.alphaTest, c.alphaTest);
    EXPECT_EQ(s.premultiply, c.premultiply);
    EXPECT_EQ(s.sortedBackToFront(), c.backToFront);
    EXPECT_TRUE(s.lit);
    EXPECT_EQ(s.cull, CullMode::Back);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, RenderModeStateTest,
    ::testing::Values(
        ModeCase{"Opaque", 0, 2000, false, GL_ONE, GL_ZERO, true, false, false, false},
        ModeCase{"Cutout", 1, 2450, false, GL_ONE, GL_ZERO, true, true, false, false},
        ModeCase{"Fade", 2, 3000, true, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, false, false, false, true},
        ModeCase{"Transparent", 3, 3000, true, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, false, false, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DrawStateTest, EngineBlendFactorsMapToGl) {
    const std::pair<int, GLenum> table[] = {{0, GL_ZERO},          {1, GL_ONE},
                                            {2, GL_DST_COLOR},     {3, GL_SRC_COLOR},
                                            {4, GL_ONE_MINUS_DST_COLOR}, {5, GL_SRC_ALPHA},
                                            {6, GL_ONE_MINUS_SRC_COLOR}, {7, GL_DST_ALPHA},
                                            {8, GL_ONE_MINUS_DST_ALPHA}, {9, GL_SRC_ALPHA_SATURATE},
                                            {10, GL_ONE_MINUS_SRC_ALPHA}};
    for (auto [engine, expected] : table) EXPECT_EQ(DrawState::BlendFactor(engine, GL_ONE), expected) << engine;
    // Numbers outside 0 to 10 give back the second argument. Trying 11 with GL_ONE and -1 with
    // GL_ZERO shows that the fallback is the caller's value and not a fixed constant.
    EXPECT_EQ(DrawState::BlendFactor(11, GL_ONE), static_cast<GLenum>(GL_ONE));
    EXPECT_EQ(DrawState::BlendFactor(-1, GL_ZERO), static_cast<GLenum>(GL_ZERO));
}

TEST(DrawStateTest, MaterialsWithoutFactorsFollowTheirQueueAndShader) {
    DrawState none = DrawState::Of(nullptr);
    EXPECT_FALSE(none.blend);
    EXPECT_TRUE(none.depthWrite);
    EXPECT_EQ(none.queue, 2000);

    Material sprite("Sprites/Default");
    sprite.renderQueue = RenderQueue::Transparent;
    DrawState s = DrawState::Of(&sprite);
    EXPECT_TRUE(s.blend);
    EXPECT_FALSE(s.depthWrite);
    EXPECT_FALSE(s.lit);
    EXPECT_EQ(s.cull, CullMode::Off);

    Material additive("Particles/Additive");
    additive.renderQueue = RenderQueue::Transparent;
    DrawState a = DrawState::Of(&additive);
    EXPECT_EQ(a.destinationFactor, static_cast<GLenum>(GL_ONE));

    // No queue is set here, so the unlit shader alone must not turn blending on, unlike the sprite
    // above with its transparent queue.
    Material unlit("Unlit/Color");
    DrawState u = DrawState::Of(&unlit);
    EXPECT_FALSE(u.lit);
    EXPECT_FALSE(u.blend);
    EXPECT_EQ(u.cull, CullMode::Back);

    // An explicit depth write wins over the blend's default.
    Material glass = StandardIn(2);
    glass.SetInt("_ZWrite", 1);
    EXPECT_TRUE(DrawState::Of(&glass).depthWrite);
    glass.SetInt("_Cull", 0);
    EXPECT_EQ(DrawState::Of(&glass).cull, CullMode::Off);
    glass.SetFloat("_Cutoff", 0.25f);
    EXPECT_FLOAT_EQ(DrawState::Of(&glass).cutoff, 0.25f);
}

}  // namespace

#include <gtest/gtest.h>

#include "platform/backend/TextRasterizer.h"
#include "tests/support/GlTestContext.h"

using namespace platform;

namespace {

TEST(TextRasterizerTest, RichTextMarkupIsDroppedAndOtherBracketsKept) {
    const std::pair<const char*, const char*> table[] = {
        {"Coins: <b>1250</b>", "Coins: 1250"},
        {"<color=#ffcc00>Gold</color> <i>bar</i>", "Gold bar"},
        {"<size=30>Big</size><COLOR=red>!</COLOR>", "Big!"},
        {"a < b and c > d", "a < b and c > d"},
        {"<sheep> stays", "<sheep> stays"},
        {"unclosed <b", "unclosed <b"},
        {"", ""},
    };
    for (auto [in, out] : table) EXPECT_EQ(TextRasterizer::StripRichText(in), out) << in;
}

class TextRasterizerCacheTest : public platform::testing::DrawingTest {};

// A text in the world changes its raster size as the camera moves: old sizes leave the cache,
// the least recently used first, while lines of the frame being drawn all stay.
TEST_F(TextRasterizerCacheTest, LineCacheStaysBoundedWhileTheLinesOfAFrameStay) {
    platform::testing::GlTestContext::Get().MakeCurrent();
    TextRasterizer text;
    if (!text.available()) GTEST_SKIP() << "no font";
    constexpr size_t cap = TextRasterizer::kMaxCachedLines;
    auto hint = [&](int frame, int line) {
        // Sizes repeat, as a camera swinging back and forth would show them; texts are new.
        return text.Layout("Sheep " + std::to_string(frame) + "." + std::to_string(line), "", FontStyle::Normal,
                           8 + frame % 24, 0);
    };
    for (int frame = 0; frame < 300; ++frame) {
        hint(frame, 0);
        hint(frame, 1);
        text.EndFrame();
        ASSERT_LE(text.cachedLines(), cap) << "frame " << frame;
    }
    // The lines just drawn are kept: asking again answers the same texture.
    const GLuint kept = hint(299, 1).lines.at(0).texture;
    text.EndFrame();
    EXPECT_EQ(hint(299, 1).lines.at(0).texture, kept);
    text.EndFrame();

    // One frame that draws more lines than the cap keeps them all until it ends.
    std::vector<GLuint> frame;
    for (size_t i = 0; i < cap + 40; ++i) {
        frame.push_back(text.Layout("coin " + std::to_string(i), "", FontStyle::Normal, 20, 0).lines.at(0).texture);
    }
    for (size_t i = 0; i < cap + 40; ++i) {
        EXPECT_EQ(text.Layout("coin " + std::to_string(i), "", FontStyle::Normal, 20, 0).lines.at(0).texture, frame[i]);
    }
    text.EndFrame();
    EXPECT_EQ(text.cachedLines(), cap + 40);
    text.EndFrame();
    EXPECT_EQ(text.cachedLines(), cap);
}

}  // namespace

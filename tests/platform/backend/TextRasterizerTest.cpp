#include <gtest/gtest.h>

#include "platform/backend/TextRasterizer.h"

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

}  // namespace

/*
 * Checks colour defaults, blending and per-channel arithmetic. Alpha is treated like the other
 * channels throughout, and sums and products are not limited to 1.
 */
#include "platform/math/Color.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

TEST(ColorTest, DefaultIsClearAndThreeChannelsAreOpaque) {
    // With no arguments alpha is zero too, whereas three channels imply an alpha of 1.
    EXPECT_EQ(Color(), Color::clear);
    EXPECT_FLOAT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_FLOAT_EQ(Color::clear.a, 0.0f);
    EXPECT_FLOAT_EQ(Color::black.a, 1.0f);
    EXPECT_EQ(Color::gray, Color(0.5f, 0.5f, 0.5f, 1.0f));
}

TEST(ColorTest, LerpClampsTAndCoversAlpha) {
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::clear, Color::red, 0.25f), Color(0.25f, 0.0f, 0.0f, 0.25f));
    // Goes twice the way from 0 to 0.5, reaching 1; alpha is 1 at both ends and stays there.
    EXPECT_EQ(Color::LerpUnclamped(Color::black, Color::gray, 2.0f), Color::white);
}

TEST(ColorTest, ArithmeticIsPerChannel) {
    Color tint(1.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_EQ(Color::red * tint, Color(1.0f, 0.0f, 0.0f, 0.5f));
    // Alpha is doubled as well, to 2.
    EXPECT_EQ(Color::gray * 2.0f, Color(1.0f, 1.0f, 1.0f, 2.0f));
    EXPECT_EQ(Color::red + Color::green, Color(1.0f, 1.0f, 0.0f, 2.0f));
    Color c = Color::blue;
    // Indices 0 to 3 stand for r, g, b and a; a larger one throws.
    c[3] = 0.25f;
    EXPECT_FLOAT_EQ(c[2], 1.0f);
    EXPECT_FLOAT_EQ(c.a, 0.25f);
    EXPECT_THROW(c[4], std::out_of_range);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.9f, 0.4f).maxColorComponent(), 0.9f);
    EXPECT_EQ(Color(0.5f, 0.25f, 1.0f, 1.0f).ToString(), "RGBA(0.500, 0.250, 1.000, 1.000)");
}

}  // namespace
}  // namespace platform

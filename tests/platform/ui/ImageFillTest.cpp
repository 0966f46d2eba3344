/*
 * Checks which points of a filled image are drawn, for radial and straight fills. Each case sets
 * up a fresh image and probes it with IsFilledAt, using points that run from (0, 0) at the lower
 * left to (1, 1) at the upper right. A separate test covers images that are not of the filled
 * type, and native sizing.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

using namespace platform;

namespace {

using M = Image::FillMethod;

struct FillCase {
    const char* name;
    M method;
    // The meaning depends on the method: in these cases 0 is the bottom for Radial360, Radial180
    // and Vertical but the lower left corner for Radial90, 2 is the top for Radial360, and 1 is
    // the right for Horizontal.
    int origin;
    bool clockwise;
    float amount;
    // Either list may be empty, as in the cases with nothing or everything filled; its loop then
    // checks nothing.
    std::vector<Vector2> filled;
    std::vector<Vector2> empty;

    friend void PrintTo(const FillCase& c, std::ostream* out) { *out << c.name; }
};

class ImageFillTest : public ::testing::TestWithParam<FillCase> {};

TEST_P(ImageFillTest, FillCoversTheSweptPart) {
    const FillCase& c = GetParam();
    World world;
    auto& image = world.CreateObject("image").AddComponent<Image>();
    // Needed for the fill settings to matter at all; other types ignore the amount.
    image.type = Image::Type::Filled;
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    for (const Vector2& p : c.filled) EXPECT_TRUE(image.IsFilledAt(p)) << p;
    for (const Vector2& p : c.empty) EXPECT_FALSE(image.IsFilledAt(p)) << p;
}

// Radial90 at half sweeps 45 degrees from the left edge, so points with y above x are filled:
// {0.5, 0.6} is, {0.6, 0.5} is not. Radial180 at half fills the left half. Horizontal from the
// right at 0.3 fills x above 0.7.
INSTANTIATE_TEST_SUITE_P(
    Cases, ImageFillTest,
    ::testing::Values(
        // From the bottom, clockwise: down, then left, up, right.
        FillCase{"Radial360QuarterClockwise", M::Radial360, 0, true, 0.25f,
                 {{0.4f, 0.1f}, {0.1f, 0.4f}}, {{0.6f, 0.1f}, {0.1f, 0.6f}, {0.9f, 0.9f}}},
        FillCase{"Radial360QuarterCounter", M::Radial360, 0, false, 0.25f,
                 {{0.6f, 0.1f}, {0.9f, 0.4f}}, {{0.4f, 0.1f}, {0.9f, 0.6f}}},
        FillCase{"Radial360FromTopHalf", M::Radial360, 2, true, 0.5f,
                 {{0.9f, 0.6f}, {0.9f, 0.4f}, {0.6f, 0.1f}}, {{0.4f, 0.1f}, {0.1f, 0.9f}}},
        FillCase{"Radial360Empty", M::Radial360, 0, true, 0.0f, {}, {{0.5f, 0.1f}, {0.9f, 0.9f}}},
        FillCase{"Radial360FullEvenAboveOne", M::Radial360, 0, true, 1.5f, {{0.5f, 0.1f}, {0.9f, 0.9f}}, {}},
        FillCase{"Radial90FromLowerLeftClockwise", M::Radial90, 0, true, 0.5f,
                 {{0.1f, 0.9f}, {0.5f, 0.6f}}, {{0.9f, 0.1f}, {0.6f, 0.5f}}},
        FillCase{"Radial180FromBottomClockwise", M::Radial180, 0, true, 0.5f,
                 {{0.1f, 0.2f}, {0.4f, 0.9f}}, {{0.9f, 0.2f}, {0.6f, 0.9f}}},
        FillCase{"HorizontalFromRight", M::Horizontal, 1, true, 0.3f, {{0.8f, 0.5f}}, {{0.6f, 0.5f}}},
        FillCase{"VerticalFromBottom", M::Vertical, 0, true, 0.3f, {{0.5f, 0.2f}}, {{0.5f, 0.4f}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ImageTest, UnfilledTypesDrawEverywhereAndNativeSizeTakesTheSprite) {
    World world;
    auto& image = world.CreateObject("image").AddComponent<Image>();
    // Would hide a filled image completely; the default type is a different one, so the centre is
    // still drawn.
    image.fillAmount = 0;
    EXPECT_TRUE(image.IsFilledAt({0.5f, 0.5f}));
    image.sprite = Sprite::Create(std::make_shared<Texture2D>(64, 32));
    image.SetNativeSize();
    EXPECT_EQ(image.rectTransform().rect().size(), Vector2(64, 32));
}

}  // namespace

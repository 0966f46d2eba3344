/*
 * Checks the PNG encoder by decoding its output again, by comparing fixed header and trailer
 * bytes, and by writing files. Gradient supplies images whose pixels depend on their position, so
 * misplaced rows or swapped channels show up as differences. Encode keeps alpha only when asked,
 * and the round trip covers both forms.
 */
#include <gtest/gtest.h>

#include "platform/backend/PngWriter.h"
#include "platform/storage/Files.h"
#include "tests/support/PngDecode.h"
#include "tests/support/TempFolder.h"

using namespace platform;
using namespace platform::testing;

namespace {

RgbaImage Gradient(int width, int height) {
    RgbaImage image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts wrap modulo 256, which is harmless because the decoded image is compared
            // with the same wrapped values. At x = 7 red is 280 - 256 = 24, and at x = 26 alpha is
            // -5 + 256 = 251.
            image.Set(x, y, {static_cast<std::uint8_t>(x * 40), static_cast<std::uint8_t>(y * 70),
                             static_cast<std::uint8_t>(x * y), static_cast<std::uint8_t>(255 - x * 10)});
        }
    }
    return image;
}

struct SizeCase {
    int width, height;

    // Also serves as the test name suffix, which GoogleTest limits to letters, digits and
    // underscores; "3x2" qualifies.
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
    friend void PrintTo(const SizeCase& c, std::ostream* out) { *out << c.Name(); }
};

class PngRoundTripTest : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PngRoundTripTest, DecodesToTheSamePixels) {
    RgbaImage image = Gradient(GetParam().width, GetParam().height);
    std::string error;
    auto rgba = DecodePng(PngWriter::Encode(image, true), &error);
    ASSERT_TRUE(rgba) << error;
    EXPECT_EQ(rgba->width, image.width);
    EXPECT_EQ(rgba->height, image.height);
    EXPECT_EQ(rgba->pixels, image.pixels);

    // Without alpha every pixel reads opaque and keeps its colour.
    auto rgb = DecodePng(PngWriter::Encode(image), &error);
    ASSERT_TRUE(rgb) << error;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            Rgba8 expected = image.At(x, y);
            expected.a = 255;
            ASSERT_EQ(rgb->At(x, y), expected) << x << "," << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PngRoundTripTest,
                         ::testing::Values(SizeCase{1, 1}, SizeCase{3, 2}, SizeCase{7, 5}, SizeCase{640, 3}),
                         [](const auto& info) { return info.param.Name(); });

TEST(PngWriterTest, FileStartsWithTheSignatureAndHeaderOfItsSize) {
    auto bytes = PngWriter::Encode(Gradient(300, 2));
    // The signature takes 8 bytes and the header chunk 25 (length 4, type 4, data 13, checksum 4),
    // so a valid file is longer than 33. This also keeps the comparisons below inside the buffer.
    ASSERT_GT(bytes.size(), 33u);
    // Sizes are big-endian: width 300 is 1 * 256 + 44, hence 0, 0, 1, 44. The last two bytes are 8
    // bits per channel and colour type 2, RGB without alpha.
    const std::uint8_t start[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                  0,    0,   1,   44,  0,    0,    0,    2,    8, 2};
    EXPECT_TRUE(std::equal(std::begin(start), std::end(start), bytes.begin()));
    // The closing chunk carries no data, so its 12 bytes, checksum included, are the same in every
    // PNG.
    const std::uint8_t end[] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xAE, 0x42, 0x60, 0x82};
    EXPECT_TRUE(std::equal(std::begin(end), std::end(end), bytes.end() - 12));
}

TEST(PngWriterTest, WriteRefusesMalformedImagesAndMissingFolders) {
    std::string error;
    RgbaImage broken(4, 4);
    // One element short, the pixel data no longer matches the 4 x 4 size.
    broken.pixels.pop_back();
    EXPECT_FALSE(PngWriter::Write("/tmp/never.png", broken, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(PngWriter::Write("/tmp/never.png", RgbaImage(), &error));

    // Cleared so that the text searched below can only come from this call.
    error.clear();
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder-of-farm/shot.png", Gradient(2, 2), &error));
    EXPECT_NE(error.find("nonexistent-folder-of-farm"), std::string::npos) << error;

    TempFolder temp("farm-png");
    const std::string path = temp / "shot.png";
    ASSERT_TRUE(PngWriter::Write(path, Gradient(2, 2), &error)) << error;
    auto bytes = Files::ReadBytes(path);
    ASSERT_TRUE(bytes.Ok());
    // The file must hold exactly what Encode returns by default, so Write stores no alpha either.
    EXPECT_EQ(bytes.Value(), PngWriter::Encode(Gradient(2, 2)));
}

}  // namespace

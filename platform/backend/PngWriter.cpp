/*
 * Builds a PNG file in memory and saves it. Encode lays the pixels out as filtered rows, deflates
 * them in one go and wraps the result in header, data and end chunks through PutChunk. Write
 * checks the image before calling Encode, which indexes the pixels without checks of its own, and
 * passes the bytes to Files.
 */
#include "platform/backend/PngWriter.h"

#include <zlib.h>


#include "platform/storage/Files.h"

namespace platform {

namespace {

// PNG integers are big-endian whatever the machine: 258 is written as 0, 0, 1, 2.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 24));
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v));
}

// Appends length, type, data and CRC in that order; the length counts the data alone.
void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::vector<std::uint8_t>& data) {
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    // An index rather than a pointer, because the inserts below may reallocate the vector.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The CRC covers the type and the data, not the length.
    uLong crc = crc32(0L, Z_NULL, 0);
    crc = crc32(crc, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutU32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

// Expects image.pixels to hold width * height * 4 bytes. The source is RGBA in either mode;
// without keepAlpha the fourth byte of each pixel is skipped, not blended.
std::vector<std::uint8_t> PngWriter::Encode(const RgbaImage& image, bool keepAlpha) {
    const int channels = keepAlpha ? 4 : 3;
    // The extra byte is the filter type that leads every row: an RGB image 2 pixels wide takes 2 *
    // 3 + 1 = 7 bytes per row.
    const size_t stride = static_cast<size_t>(image.width) * channels + 1;
    std::vector<std::uint8_t> raw(stride * static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y) {
        std::uint8_t* row = &raw[stride * y];
        row[0] = 0;  // filter: none
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 4];
            for (int c = 0; c < channels; ++c) row[1 + x * channels + c] = p[c];
        }
    }
    // packedSize goes into compress2 as the buffer's capacity, the worst case for this input, and
    // comes back as the length written, to which the buffer is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutU32(header, static_cast<std::uint32_t>(image.width));
    PutU32(header, static_cast<std::uint32_t>(image.height));
    header.push_back(8);                        // bits per channel
    header.push_back(keepAlpha ? 6 : 2);        // colour type: RGBA or RGB
    header.push_back(0);                        // deflate
    header.push_back(0);                        // adaptive filtering (all rows use none)
    header.push_back(0);                        // no interlace
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", packed);
    PutChunk(out, "IEND", {});
    return out;
}

bool PngWriter::Write(const std::string& path, const RgbaImage& image, std::string* error, bool keepAlpha) {
    // The width is widened to size_t before multiplying, so the product is not computed in int. A
    // null error pointer is allowed here and below.
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4) {
        if (error) *error = "cannot write an empty or malformed image to " + path;
        return false;
    }
    std::vector<std::uint8_t> bytes = Encode(image, keepAlpha);
    FileStatus status = Files::WriteBytes(path, bytes);
    if (!status.Ok()) {
        if (error) *error = status.Error();
        return false;
    }
    return true;
}

}  // namespace platform

/*
 * Decodes a WAV held in memory into interleaved floats. Parse walks the chunks after the 12-byte
 * header and notes where format and data lie, in either order, then checks the format fields
 * before Sample converts the values one by one. Numbers are put together byte by byte, so neither
 * alignment nor the host's byte order matters for them. Parsing points into the caller's bytes,
 * while the result owns its samples.
 */
#include "platform/audio/WavReader.h"

#include <cstring>

namespace platform {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 32;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

bool Tag(const std::uint8_t* p, const char* tag) { return std::memcmp(p, tag, 4) == 0; }

// Expects a format and bit count that Parse has let through: a float that is not 32 bits is read
// as 64, and PCM outside the listed cases as 32. Integers are divided by their negative full
// scale, so 16-bit -32768 gives -1 and 32767 just under 1.
float Sample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        if (bits == 32) {
            std::uint32_t raw = U32(p);
            float f;
            std::memcpy(&f, &raw, sizeof f);
            return f;
        }
        std::uint64_t raw = static_cast<std::uint64_t>(U32(p)) | (static_cast<std::uint64_t>(U32(p + 4)) << 32);
        double d;
        std::memcpy(&d, &raw, sizeof d);
        return static_cast<float>(d);
    }
    switch (bits) {
        case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;  // 8-bit PCM is unsigned
        case 16: return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
        case 24: {
            // The three bytes fill the top of the word so that shifting back down carries the
            // sign: FF FF FF becomes -256 and then -1.
            std::int32_t v = static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) << 8 |
                                                       static_cast<std::uint32_t>(p[1]) << 16 |
                                                       static_cast<std::uint32_t>(p[2]) << 24) >> 8;
            return static_cast<float>(v) / 8388608.0f;
        }
        default: return static_cast<float>(static_cast<std::int32_t>(U32(p))) / 2147483648.0f;
    }
}

std::optional<WavData> Fail(std::string* error, const char* reason) {
    if (error) *error = reason;
    return std::nullopt;
}

}  // namespace

std::optional<WavData> WavReader::Parse(std::span<const std::uint8_t> bytes, std::string* error) {
    if (bytes.size() < 12 || !Tag(bytes.data(), "RIFF") || !Tag(bytes.data() + 8, "WAVE")) {
        return Fail(error, "not a RIFF WAVE file");
    }
    const std::uint8_t* fmt = nullptr;
    size_t fmtSize = 0;
    const std::uint8_t* data = nullptr;
    size_t dataSize = 0;

    size_t at = 12;
    // Eight bytes must remain for a chunk's tag and size, which also keeps the subtraction below
    // from wrapping. The walk ends once both chunks are found.
    while (at + 8 <= bytes.size() && !(fmt && data)) {
        const std::uint8_t* chunk = bytes.data() + at;
        size_t size = U32(chunk + 4);
        size_t available = bytes.size() - (at + 8);
        if (Tag(chunk, "fmt ")) {
            if (size > available) return Fail(error, "format chunk runs past the end of the file");
            fmt = chunk + 8;
            fmtSize = size;
        } else if (Tag(chunk, "data")) {
            data = chunk + 8;
            dataSize = size > available ? available : size;
        }
        // Nothing can follow a chunk that reaches past the end. Stopping here also keeps the
        // offset from overflowing.
        if (size > available) break;
        // A 5-byte chunk moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    // The bit count, the last field read from a plain format chunk, ends at byte 16.
    if (!fmt || fmtSize < 16) return Fail(error, "no format chunk");
    if (!data) return Fail(error, "no data chunk");

    std::uint16_t format = U16(fmt);
    int channels = U16(fmt + 2);
    std::uint32_t rate = U32(fmt + 4);
    int bits = U16(fmt + 14);
    if (format == kFormatExtensible) {
        if (fmtSize < 40) return Fail(error, "extensible format chunk is too short");
        format = U16(fmt + 24);  // the first two bytes of the sub-format identifier
    }
    if (channels < 1 || channels > kMaxChannels) return Fail(error, "unsupported channel count");
    if (rate < 1 || rate > 1'000'000) return Fail(error, "unsupported sample rate");
    bool intOk = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    bool floatOk = format == kFormatFloat && (bits == 32 || bits == 64);
    if (!intOk && !floatOk) return Fail(error, "unsupported sample format");

    // The checks above leave at least one channel and 8 bits, so this is not zero. A partial frame
    // at the end is dropped: 10 bytes of 16-bit stereo make 2 frames.
    size_t frameBytes = static_cast<size_t>(channels) * static_cast<size_t>(bits / 8);
    size_t frames = dataSize / frameBytes;
    WavData out;
    out.channels = channels;
    out.sampleRate = static_cast<int>(rate);
    out.bitsPerSample = bits;
    out.samples.resize(frames * static_cast<size_t>(channels));
    size_t step = static_cast<size_t>(bits / 8);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = Sample(data + i * step, format, bits);
    return out;
}

}  // namespace platform

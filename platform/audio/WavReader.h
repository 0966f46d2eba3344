#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Samples of a WAV file as floats in -1..1, channels interleaved.
struct WavData {
    int channels = 0;
    int sampleRate = 0;
    int bitsPerSample = 0;
    std::vector<float> samples;

    int frames() const { return channels > 0 ? static_cast<int>(samples.size() / static_cast<size_t>(channels)) : 0; }
};

// Reads RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and float of 32 or 64 bits, plain or
// in the extensible layout. The bytes are untrusted: every chunk size is checked against the
// file, a data chunk that claims more than is there is cut to what is there (as streamed
// recordings leave it), and a file without a usable format or data chunk is refused.
class WavReader {
public:
    // The samples, or nothing with the reason in `error` (when given).
    static std::optional<WavData> Parse(std::span<const std::uint8_t> bytes, std::string* error = nullptr);
};

}  // namespace platform

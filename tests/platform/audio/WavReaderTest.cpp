/*
 * Builds WAV files byte by byte and checks that WavReader::Parse decodes them, copes with them or
 * refuses them with a reason. WavLayout describes the header and MakeWav joins it with the sample
 * bytes, so a test can change one property or let the header lie. Some refusal cases patch or cut
 * finished bytes at fixed offsets, which therefore depend on the order in which MakeWav writes.
 * The AudioClip tests then go through files on disk and clips made in memory.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavReader.h"
#include "platform/log/LogCapture.h"
#include "tests/support/TempFolder.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian: the shifts put the lowest byte first whatever the host's byte
// order, so 0xFFFE becomes FE FF.
void Put16(Bytes& b, unsigned v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }
void Put32(Bytes& b, std::uint32_t v) {
    b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)});
}
void PutTag(Bytes& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The defaults describe a valid 16-bit mono PCM file, so a test sets only what it is about.
struct WavLayout {
    unsigned format = 1;
    unsigned channels = 1;
    std::uint32_t rate = 8000;
    unsigned bits = 16;
    bool extensible = false;
    // Copied as it stands, so it must bring its own tag, size and pad byte.
    Bytes extraChunk;                          // placed before the data chunk
    std::optional<std::uint32_t> claimedSize;  // of the data chunk, when it lies
};

WavLayout Layout(unsigned format, unsigned channels, unsigned bits, bool extensible = false) {
    WavLayout s;
    s.format = format;
    s.channels = channels;
    s.bits = bits;
    s.extensible = extensible;
    return s;
}

Bytes MakeWav(const WavLayout& s, const Bytes& payload) {
    Bytes fmt;
    // An extensible header carries the marker 0xFFFE here, and the real format moves to the start
    // of the sub-format below.
    Put16(fmt, s.extensible ? 0xFFFE : s.format);
    Put16(fmt, s.channels);
    Put32(fmt, s.rate);
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    Put32(fmt, s.rate * s.channels * s.bits / 8);
    Put16(fmt, s.channels * s.bits / 8);
    Put16(fmt, s.bits);
    if (s.extensible) {
        // The size of the extension that follows: 2 + 4 + 2 + 14 = 22 bytes.
        Put16(fmt, 22);
        Put16(fmt, s.bits);
        Put32(fmt, 0);
        Put16(fmt, s.format);
        fmt.insert(fmt.end(), 14, 0);
    }
    Bytes out;
    PutTag(out, "RIFF");
    Put32(out, 0);  // readers must not trust it; ours ignores it
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, static_cast<std::uint32_t>(fmt.size()));
    out.insert(out.end(), fmt.begin(), fmt.end());
    out.insert(out.end(), s.extraChunk.begin(), s.extraChunk.end());
    PutTag(out, "data");
    Put32(out, s.claimedSize.value_or(static_cast<std::uint32_t>(payload.size())));
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

Bytes FloatBytes(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        // Copies the bit pattern, so that Put32 can write the float in little-endian order.
        std::uint32_t raw;
        std::memcpy(&raw, &f, 4);
        Put32(b, raw);
    }
    return b;
}

TEST(WavReaderTest, DecodesEverySampleFormat) {
    struct Case {
        const char* label;
        WavLayout layout;
        Bytes payload;
        std::vector<float> expected;
    };
    // Integer samples are divided by half their range. 8-bit ones are centred on 128, so 255 gives
    // 127/128; the 24-bit bytes 00 00 40 are 0x400000, and divided by 0x800000 they give 0.5.
    const std::vector<Case> cases = {
        {"8-bit unsigned", Layout(1, 1, 8), {0, 128, 255}, {-1.0f, 0.0f, 127.0f / 128}},
        {"16-bit", Layout(1, 1, 16), {0x00, 0x80, 0xFF, 0x7F, 0x00, 0x40}, {-1.0f, 32767.0f / 32768, 0.5f}},
        {"24-bit", Layout(1, 1, 24), {0x00, 0x00, 0x80, 0x00, 0x00, 0x40}, {-1.0f, 0.5f}},
        {"32-bit", Layout(1, 1, 32), {0x00, 0x00, 0x00, 0xC0}, {-0.5f}},
        {"32-bit float", Layout(3, 1, 32), FloatBytes({0.25f, -0.75f}), {0.25f, -0.75f}},
        {"extensible 16-bit stereo", Layout(1, 2, 16, true), {0x00, 0x40, 0x00, 0xC0}, {0.5f, -0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        auto wav = WavReader::Parse(MakeWav(c.layout, c.payload), &error);
        // An assertion, because the lines below dereference the result.
        ASSERT_TRUE(wav) << error;
        EXPECT_EQ(wav->channels, static_cast<int>(c.layout.channels));
        EXPECT_EQ(wav->sampleRate, 8000);
        ASSERT_EQ(wav->samples.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i) EXPECT_FLOAT_EQ(wav->samples[i], c.expected[i]) << i;
    }
}

TEST(WavReaderTest, SkipsOtherChunksWithTheirPadding) {
    WavLayout layout;
    // The size says 3, but the chunk takes 8 + 3 + 1 = 12 bytes. A reader that forgot the pad byte
    // would look for the data tag one byte too early.
    layout.extraChunk = {'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};  // odd size, one pad byte
    auto wav = WavReader::Parse(MakeWav(layout, {0x00, 0x40}));
    ASSERT_TRUE(wav);
    ASSERT_EQ(wav->samples.size(), 1u);
    EXPECT_FLOAT_EQ(wav->samples[0], 0.5f);
}

TEST(WavReaderTest, DataThatClaimsTooMuchIsCutToWholeFrames) {
    WavLayout layout;
    layout.channels = 2;
    layout.claimedSize = 0xFFFFFFFF;
    // A stereo frame takes 4 bytes, so of these 7 the last 3 are dropped. The claimed size has to
    // give way to the bytes really there.
    auto wav = WavReader::Parse(MakeWav(layout, {0, 0, 0, 0, 0, 0, 0}));  // one frame and a bit
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->frames(), 1);
}

TEST(WavReaderTest, RefusesWhatItCannotRead) {
    struct Case {
        const char* label;
        Bytes bytes;
        const char* reason;
    };
    Bytes good = MakeWav({}, {0, 0});
    // The good file has 46 bytes: 12 of RIFF header, 24 of format chunk, 8 of data header and 2 of
    // samples. Dropping 10 leaves 36, which ends right after the format chunk.
    Bytes noData(good.begin(), good.end() - 10);  // cut inside the data chunk header
    Bytes shortFmt = good;
    // Byte 16 is the lowest byte of the format chunk's size, after the 12-byte RIFF header and the
    // 4-byte tag.
    shortFmt[16] = 8;  // a format chunk of 8 bytes
    WavLayout zeroChannels;
    zeroChannels.channels = 0;
    WavLayout adpcm;
    adpcm.format = 2;
    WavLayout oddBits;
    oddBits.bits = 12;
    Bytes hugeFmt = good;
    // The size becomes 0xFFFF, or 65535 bytes, in a file of 46.
    hugeFmt[16] = 0xFF;
    hugeFmt[17] = 0xFF;
    const std::vector<Case> cases = {
        {"empty", {}, "not a RIFF WAVE"},
        {"another RIFF kind", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE"},
        {"no data chunk", noData, "no data chunk"},
        {"short format chunk", shortFmt, "no format chunk"},
        {"format chunk past the end", hugeFmt, "past the end"},
        {"no channels", MakeWav(zeroChannels, {}), "channel count"},
        {"compressed", MakeWav(adpcm, {0, 0}), "sample format"},
        {"12-bit", MakeWav(oddBits, {0, 0}), "sample format"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::Parse(c.bytes, &error)) << c.label;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.label << ": " << error;
    }
}

TEST(AudioClipTest, LoadsAWavFileAndKnowsItsLength) {
    platform::testing::TempFolder temp("farm-audio");
    const std::string path = temp / "platform_audio_test_chime.wav";
    Bytes payload(4000 * 2 * 2, 0);  // half a second of 16-bit stereo at 8 kHz
    WavLayout layout;
    layout.channels = 2;
    Bytes file = MakeWav(layout, payload);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // LoadWav opens it. Binary mode keeps the bytes from being translated as line ends.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));

    auto clip = AudioClip::LoadWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "platform_audio_test_chime");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 8000);
    EXPECT_EQ(clip->samples(), 4000);
    EXPECT_TRUE(clip->hasSamples());
}

TEST(AudioClipTest, UnreadableFilesAreLoggedAndGiveNoClip) {
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav("/nonexistent/folder/none.wav"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "none.wav"));

    platform::testing::TempFolder temp("farm-audio");
    const std::string path = temp / "platform_audio_test_garbage.wav";
    platform::testing::TempFolder::Write(path, "not a sound");
    EXPECT_EQ(AudioClip::LoadWav(path), nullptr);
    // The parser's own reason has to reach the log.
    EXPECT_TRUE(log.Contains(LogLevel::Error, "not a RIFF WAVE"));
}

TEST(AudioClipTest, SilentClipsHaveALengthAndNoSamples) {
    auto clip = AudioClip::Create("hit", 1.5f);
    EXPECT_FLOAT_EQ(clip->length(), 1.5f);
    EXPECT_FALSE(clip->hasSamples());
    // 1.5 s at 44100 Hz: the count follows from the length although no samples are held.
    EXPECT_EQ(clip->samples(), 66150);
    EXPECT_FLOAT_EQ(AudioClip("odd", -1).length(), 0.0f);
    // 11 values in 2 channels make 5 frames, and 5 frames at 10 Hz last 0.5 s.
    auto made = AudioClip::Create("tone", std::vector<float>(11, 0.0f), 2, 10);
    EXPECT_EQ(made->samples(), 5);  // the odd sample is dropped
    EXPECT_FLOAT_EQ(made->length(), 0.5f);
}

}  // namespace

/*
 * Loads scene files whose AudioSource names a sound file, then checks the clip and settings of the
 * component, or the error when the clip cannot be used. Wav builds a small valid sound file in
 * memory, and the fixture registers the audio content before a test loads a scene. The error suite
 * runs once for each row of its table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/content/AudioContent.h"
#include "tests/platform/fixtures/SceneFiles.h"

namespace {

using namespace platform;

// A 16-bit mono WAV file of the given samples.
std::string Wav(const std::vector<std::int16_t>& samples, std::uint32_t rate = 8000) {
    std::string b;
    auto put32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<char>(v >> (8 * i)));
    };
    auto put16 = [&](std::uint32_t v) {
        b.push_back(static_cast<char>(v));
        b.push_back(static_cast<char>(v >> 8));
    };
    const auto data = static_cast<std::uint32_t>(samples.size() * 2);
    b += "RIFF";
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data header and
    // the samples.
    put32(36 + data);
    b += "WAVEfmt ";
    put32(16);
    put16(1);
    put16(1);
    put32(rate);
    // One channel of 2-byte samples makes a frame of 2 bytes.
    put32(rate * 2);
    put16(2);
    put16(16);
    b += "data";
    put32(data);
    // Negative samples go out in two's complement: -16384 is 0xC000, written as 00 C0.
    for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
    return b;
}

class AudioContentTest : public ::testing::Test {
protected:
    AudioContentTest() { RegisterAudioContent(); }
    platform_fixtures::SceneFiles files;
};

TEST_F(AudioContentTest, ASourceInASceneFilePlaysTheWavFileItNames) {
    files.Write("audio/Chime.wav", Wav({0, 16384, -16384, 32767}, 8000));
    files.WriteComponent("Music", "AudioSource",
                         R"({"clip": "audio/Chime.wav", "volume": 0.5, "loop": true, "channel": "music"})");
    SceneObject& thing = files.Load("Music");
    auto* source = thing.GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->clip, nullptr);
    EXPECT_EQ(source->clip->name, "Chime");
    EXPECT_EQ(source->clip->frequency(), 8000);
    EXPECT_EQ(source->clip->samples(), 4);
    ASSERT_TRUE(source->clip->hasSamples());
    // The second sample: 16384 / 32768 = 0.5.
    EXPECT_FLOAT_EQ(source->clip->data()[1], 0.5f);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_TRUE(source->loop);
    EXPECT_EQ(source->channel, "music");
}

// One unusable clip and the problem it must report. The name also serves as the scene's file name
// and the test's name.
struct ClipError {
    const char* name;
    const char* fields;
    const char* fileText;  // written as audio/Bad.wav when given
    const char* problem;

    friend void PrintTo(const ClipError& e, std::ostream* out) { *out << e.name; }
};

// Every row is blamed on the scene and its clip field, even NotAWav, where the sound file exists
// but its content is at fault.
const ClipError kClipErrors[] = {
    {"Missing", R"({"clip": "audio/Nowhere.wav"})", nullptr, "sound file 'audio/Nowhere.wav' not found"},
    {"NotAWav", R"({"clip": "audio/Bad.wav"})", "plain text, not a sound", "sound file 'audio/Bad.wav' is not usable"},
    {"NotAPath", R"({"clip": 3})", nullptr, "expected a sound as the path of a WAV file"},
};

class ClipErrorTest : public AudioContentTest, public ::testing::WithParamInterface<ClipError> {};

TEST_P(ClipErrorTest, IsRefusedNamingTheSceneAndTheField) {
    const ClipError& c = GetParam();
    // Only NotAWav brings a text. The other rows write no sound file.
    if (c.fileText) files.Write("audio/Bad.wav", c.fileText);
    files.WriteComponent(c.name, "AudioSource", c.fields);
    ContentError e = files.LoadError(c.name);
    EXPECT_EQ(e.file(), std::string("scenes/") + c.name + ".json") << e.what();
    EXPECT_EQ(e.field(), "AudioSource.clip") << e.what();
    // Matched as a part of the message, so the loader may add details around it.
    EXPECT_NE(e.problem().find(c.problem), std::string::npos) << e.what();
}

INSTANTIATE_TEST_SUITE_P(Clips, ClipErrorTest, ::testing::ValuesIn(kClipErrors),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

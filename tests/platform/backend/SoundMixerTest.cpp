/*
 * Checks the mixer by handing it lists of playing sounds and comparing the samples it writes, then
 * opens a real output on SDL's dummy driver. Sync replaces the whole set of voices, and Mix then
 * writes interleaved stereo and moves each voice's cursor forward, so a test syncs first and mixes
 * after. Constant clips make the expected output a matter of simple arithmetic.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/AudioSource.h"
#include "platform/backend/SoundMixer.h"
#include "platform/backend/SoundOutput.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

constexpr int kRate = 48000;

// Samples are interleaved, so the clip holds frames * channels values and lasts frames / frequency
// seconds at pitch 1.
std::shared_ptr<AudioClip> Constant(float value, int frames, int channels = 1, int frequency = kRate) {
    return AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(frames) * channels, value), channels,
                             frequency);
}

std::vector<float> Mix(SoundMixer& mixer, int frames) {
    // Filled with a value no test expects, so samples that Mix left unwritten, or added to instead
    // of overwriting, would show up.
    std::vector<float> out(static_cast<size_t>(frames) * 2, 99.0f);
    mixer.Mix(out.data(), frames);
    return out;
}

// A voice is known by the address of its source, not by the value there: both are 0, yet they
// count as two voices.
const int kSource = 0;
const int kOther = 0;

TEST(SoundMixerTest, MonoClipIsHeardOnBothSidesAtItsVolume) {
    SoundMixer mixer(kRate);
    // The entry gives source, clip, position in seconds, volume, pitch and looping. Sample 0.5
    // times volume 0.5 gives 0.25 on both sides.
    mixer.Sync({{&kSource, Constant(0.5f, 1000), 0, 0.5f, 1, false}});
    auto out = Mix(mixer, 100);
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.25f);
}

TEST(SoundMixerTest, StereoClipKeepsItsSides) {
    std::vector<float> samples;
    for (int i = 0; i < 100; ++i) samples.insert(samples.end(), {0.25f, -0.5f});
    SoundMixer mixer(kRate);
    mixer.Sync({{&kSource, AudioClip::Create("stereo", samples, 2, kRate), 0, 1, 1, false}});
    auto out = Mix(mixer, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_FLOAT_EQ(out[i * 2], 0.25f);
        EXPECT_FLOAT_EQ(out[i * 2 + 1], -0.5f);
    }
}

// The heard length is 4800 * (48000 / clipFrequency) / pitch: at 24000 Hz that is 9600 frames, and
// at pitch 2 it is 2400.
struct LengthCase {
    const char* name;
    int clipFrequency;
    float pitch;
    int heardFrames;  // output frames at 48 kHz that a clip of 4800 frames lasts

    friend void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }
};

class ClipLengthTest : public ::testing::TestWithParam<LengthCase> {};

TEST_P(ClipLengthTest, ClipLastsItsLengthAtTheDeviceRateAndThenFallsSilent) {
    const LengthCase& c = GetParam();
    SoundMixer mixer(kRate);
    auto clip = Constant(1.0f, 4800, 1, c.clipFrequency);
    mixer.Sync({{&kSource, clip, 0, 1, c.pitch, false}});
    auto out = Mix(mixer, c.heardFrames + 100);
    // Looks two frames to either side of the end, on the left channel, which leaves room for
    // rounding and blending at the clip's edge.
    EXPECT_GT(out[(c.heardFrames - 2) * 2], 0.5f);
    EXPECT_EQ(out[(c.heardFrames + 2) * 2], 0.0f);
    auto after = Mix(mixer, 10);
    for (float s : after) EXPECT_EQ(s, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Rates, ClipLengthTest,
                         ::testing::Values(LengthCase{"SameRate", kRate, 1, 4800},
                                           LengthCase{"HalfRateLastsTwiceAsLong", 24000, 1, 9600},
                                           LengthCase{"DoublePitchHalvesIt", kRate, 2, 2400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoundMixerTest, LoopingClipWrapsAround) {
    SoundMixer mixer(kRate);
    mixer.Sync({{&kSource, Constant(0.5f, 100), 0, 1, 1, true}});
    // Ten passes over a clip of 100 frames; a gap at any seam would show as a sample other than
    // 0.5.
    auto out = Mix(mixer, 1000);
    for (float s : out) ASSERT_FLOAT_EQ(s, 0.5f);
    EXPECT_LT(mixer.PositionOf(&kOther, nullptr), 0);  // no such voice
}

TEST(SoundMixerTest, KeepsItsOwnCursorUnlessTheEngineMovedTheSoundFarAway) {
    SoundMixer mixer(kRate);
    auto clip = Constant(0.5f, kRate * 4);
    mixer.Sync({{&kSource, clip, 0, 1, 1, false}});
    Mix(mixer, 4800);
    // 4800 frames at 48000 per second are 0.1 s.
    EXPECT_NEAR(mixer.PositionOf(&kSource, clip.get()), 0.1, 1e-6);
    // The engine's clock lags a little: no jump back.
    mixer.Sync({{&kSource, clip, 0.05, 1, 1, false}});
    EXPECT_NEAR(mixer.PositionOf(&kSource, clip.get()), 0.1, 1e-6);
    // Played again from the start, or sought: the mixer follows.
    mixer.Sync({{&kSource, clip, 2.0, 1, 1, false}});
    // The given position is 1.9 s away from the mixer's own, against 0.05 s in the step before, so
    // this time the cursor jumps.
    EXPECT_NEAR(mixer.PositionOf(&kSource, clip.get()), 2.0, 1e-6);
    // Stopped: gone.
    mixer.Sync({});
    EXPECT_EQ(mixer.voiceCount(), 0u);
    for (float s : Mix(mixer, 10)) EXPECT_EQ(s, 0.0f);
}

TEST(SoundMixerTest, VoicesAddUpAndClipAtFullScale) {
    SoundMixer mixer(kRate);
    auto clip = Constant(0.8f, 1000);
    mixer.Sync({{&kSource, clip, 0, 1, 1, false}, {&kOther, Constant(0.8f, 1000), 0, 1, 1, false}});
    EXPECT_EQ(mixer.voiceCount(), 2u);
    // 0.8 + 0.8 = 1.6, which is held to 1.0.
    for (float s : Mix(mixer, 10)) EXPECT_FLOAT_EQ(s, 1.0f);

    // Silent clips (a length without samples) are not voices.
    mixer.Sync({{&kSource, AudioClip::Create("silent", 1.0f), 0, 1, 1, false}});
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(SoundOutputTest, DummyDeviceOpensAndFollowsThePlayingSources) {
    // Has to be set before Open, because SDL reads the variable when its audio starts. The dummy
    // driver needs no sound card.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    auto output = SoundOutput::Open(&error);
    ASSERT_TRUE(output) << error;
    EXPECT_EQ(output->sampleRate(), kRate);
    World world;
    auto& source = world.CreateObject("Bleat").AddComponent<AudioSource>();
    source.clip = Constant(0.5f, kRate);
    source.Play();
    world.Step(0.1f);
    output->Update(world);
    // Stopping between the two updates takes the output through both a source that plays and one
    // that has gone.
    source.Stop();
    output->Update(world);
}

}  // namespace

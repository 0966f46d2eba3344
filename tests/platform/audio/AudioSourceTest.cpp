/*
 * Drives an AudioSource by stepping a World in frames of 0.1 s and reads back isPlaying, time and
 * Voices, so playback is checked as arithmetic on simulated time. The fixture gives each test its
 * own world, one source and a clip of one second. The listener's volume and pause are static and
 * outlive a test, so the fixture resets them both before and after.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

using namespace platform;

namespace {

// Members initialise in the order they are declared: object comes from world and source from
// object, so that order must stay.
struct AudioSourceTest : ::testing::Test {
    World world;
    SceneObject& object = world.CreateObject("AudioChannel-item");
    AudioSource& source = object.AddComponent<AudioSource>();
    std::shared_ptr<AudioClip> second = AudioClip::Create("take", 1.0f);

    AudioSourceTest() {
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
    }
    ~AudioSourceTest() override {
        AudioListener::SetVolume(1);
        AudioListener::SetPause(false);
    }
};

TEST_F(AudioSourceTest, ASoundPlaysForTheClipsLengthOverPitch) {
    struct Case {
        float pitch;
        int framesPlaying;  // of 0.1 s
    };
    for (Case c : {Case{1.0f, 10}, Case{2.0f, 5}, Case{0.5f, 20}}) {
        SCOPED_TRACE(c.pitch);
        source.clip = second;
        source.SetPitch(c.pitch);
        source.Play();
        // Stops one frame short of the end, then steps two, so rounding in the summed 0.1 s steps
        // cannot decide the result. At pitch 2 the clip lasts 0.5 s: still playing after 0.4 s,
        // over after 0.6 s.
        world.StepFrames(c.framesPlaying - 1, 0.1f);
        EXPECT_TRUE(source.isPlaying());
        world.StepFrames(2, 0.1f);
        EXPECT_FALSE(source.isPlaying());
        EXPECT_FLOAT_EQ(source.time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopingPlaysOnAndStopEndsIt) {
    source.clip = second;
    source.loop = true;
    source.Play();
    world.StepFrames(25, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    // 2.5 s into a looping clip of 1 s is two full rounds and 0.5 s.
    EXPECT_NEAR(source.time(), 0.5f, 1e-4f);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayRestartsFromTheStart) {
    source.clip = second;
    source.Play();
    world.StepFrames(8, 0.1f);
    // Without a restart the 16 frames would add up to 1.6 s and the clip would be over. A place of
    // 0.8 s shows that only the second run counts.
    source.Play();
    world.StepFrames(8, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.8f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndUnPauseGoesOn) {
    source.clip = second;
    source.Play();
    world.StepFrames(3, 0.1f);
    source.Pause();
    EXPECT_FALSE(source.isPlaying());
    world.StepFrames(20, 0.1f);
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
    source.UnPause();
    // From the held 0.3 s, six frames reach 0.9 s and two more pass the end at 1.1 s.
    world.StepFrames(6, 0.1f);
    EXPECT_TRUE(source.isPlaying());
    world.StepFrames(2, 0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, TheListenersPauseStopsEveryClock) {
    source.clip = second;
    source.Play();
    world.StepFrames(3, 0.1f);
    AudioListener::SetPause(true);
    world.StepFrames(20, 0.1f);
    EXPECT_TRUE(source.isPlaying());  // paused by the listener, not stopped
    EXPECT_NEAR(source.time(), 0.3f, 1e-4f);
    // The voice stays listed while the listener is paused, only with a volume of 0.
    EXPECT_FLOAT_EQ(source.Voices().at(0).volume, 0.0f);
    AudioListener::SetPause(false);
    world.StepFrames(8, 0.1f);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsLayerOnTopAndCountAsPlaying) {
    auto longer = AudioClip::Create("music", 3.0f);
    source.clip = second;
    source.volume = 0.8f;
    source.Play();
    source.PlayOneShot(longer, 0.5f);
    world.StepFrames(5, 0.1f);
    source.Play();  // restarts the clip, leaves the one-shot alone
    auto voices = source.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Voice 0 is the clip and voice 1 the one-shot. The one-shot's place of 0.5 s shows that the
    // second Play did not restart it, and its volume is the source's 0.8 times its own 0.5.
    EXPECT_NEAR(voices[1].position, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.4f);
    world.StepFrames(15, 0.1f);  // the clip is over, the one-shot is not
    EXPECT_TRUE(source.isPlaying());
    EXPECT_EQ(source.Voices().size(), 1u);
    source.Stop();
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, VolumeMuteAndListenerVolumeMakeTheHeardVolume) {
    source.clip = second;
    source.volume = 0.8f;
    source.Play();
    AudioListener::SetVolume(0.5f);
    EXPECT_FLOAT_EQ(source.Voices().at(0).volume, 0.4f);
    // Mute silences the voice but does not stop it.
    source.mute = true;
    EXPECT_FLOAT_EQ(source.Voices().at(0).volume, 0.0f);
    EXPECT_TRUE(source.isPlaying());
    AudioListener::SetVolume(7);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
}

TEST_F(AudioSourceTest, NothingToPlayAndHiddenSourcesStaySilent) {
    source.Play();  // no clip
    EXPECT_FALSE(source.isPlaying());
    source.clip = second;
    source.Play();
    object.SetActive(false);
    EXPECT_FALSE(source.isPlaying());
    source.Play();  // a hidden source does not play
    EXPECT_FALSE(source.isPlaying());
    source.PlayOneShot(second);
    EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsAtActivation) {
    SceneObject& music = world.CreateObject("Music");
    // Hidden first, so that the clip is already set when activation starts the sound.
    music.SetActive(false);
    auto& player = music.AddComponent<AudioSource>();
    player.clip = second;
    music.SetActive(true);
    EXPECT_TRUE(player.isPlaying());

    player.playOnAwake = false;
    // Disabling ends the sound, and without playOnAwake enabling again does not bring it back.
    player.SetEnabled(false);
    player.SetEnabled(true);
    EXPECT_FALSE(player.isPlaying());
}

TEST_F(AudioSourceTest, ItRunsOnScaledTime) {
    source.clip = second;
    source.Play();
    world.clock().timeScale = 0.5f;
    // On unscaled time 1.5 s would have passed and the clip would be over.
    world.StepFrames(15, 0.1f);  // 0.75 s of game time
    EXPECT_TRUE(source.isPlaying());
    EXPECT_NEAR(source.time(), 0.75f, 1e-4f);
}

TEST_F(AudioSourceTest, EverySourceIsListedForAMixer) {
    auto& all = AudioSource::all();
    EXPECT_NE(std::find(all.begin(), all.end(), &source), all.end());
    world.DestroyImmediate(object);
    world.Step(0.1f);
    EXPECT_EQ(std::find(AudioSource::all().begin(), AudioSource::all().end(), &source), AudioSource::all().end());
}

}  // namespace

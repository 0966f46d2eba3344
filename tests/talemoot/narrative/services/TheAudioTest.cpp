/*
 * Checks how the audio service creates named channels, scales their volume and leaves running
 * music alone, and where the manager sends the sounds it is asked for. By default a request
 * reaches the service; with custom audio on, only the manager's listeners hear it, and an
 * installed output can take the service's place. The listener volume and the installed output are
 * static state, so the tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"
#include "talemoot/narrative/services/NarrativeSounds.h"
#include "talemoot/narrative/services/TheAudio.h"
#include "tests/talemoot/narrative/fixtures/NarrativeScene.h"

namespace Talemoot {
namespace {

class TheAudioTest : public ::testing::Test {
protected:
    fixtures::NarrativeScene scene;
    TheAudio& audio = scene.world.CreateObject("Audio").AddComponent<TheAudio>();
    Sound bell = platform::AudioClip::Create("bell", 2.0f);
    Sound song = platform::AudioClip::Create("song", 30.0f);

    // The listener's volume outlives the fixture, so it goes back to 1 for the tests that follow.
    ~TheAudioTest() override { platform::AudioListener::SetVolume(1); }
};

TEST_F(TheAudioTest, ChannelsAreMadeOnFirstUseAndScaledByTheServicesVolumes) {
    audio.sfx_volume = 0.5f;
    audio.PlaySFX("dialogue", bell, 0.8f, true);
    platform::AudioSource* source = audio.GetChannel("dialogue");
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->gameObject().name, "AudioChannel-dialogue");
    EXPECT_EQ(source->priority, 128);
    EXPECT_TRUE(source->isPlaying());
    // The source gets the requested volume times the service's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    audio.sfx_volume = 1;
    // The channel remembers the requested 0.8, so the new factor gives 0.8 * 1 = 0.8 and not a
    // value built on the earlier 0.4.
    audio.RefreshVolume();
    EXPECT_FLOAT_EQ(source->volume, 0.8f);
    EXPECT_FALSE(audio.DoesMusicChannelExist("dialogue"));
    // An empty channel name or a null clip is turned away before a channel is created.
    audio.PlaySFX("", bell, 1, true);
    audio.PlaySFX("quest", nullptr, 1, true);
    EXPECT_FALSE(audio.DoesChannelExist("") || audio.DoesChannelExist("quest"));
}

TEST_F(TheAudioTest, PlayingMusicAgainDoesNotRestartIt) {
    audio.PlayMusic("music", song, 0.4f, true);
    // Lets the song play on, so that an unchanged time after the second PlayMusic means it was not
    // started again.
    scene.Frames(5);
    platform::AudioSource* source = audio.GetMusicChannel("music");
    const float played = source->time();
    audio.PlayMusic("music", song, 0.4f, true);
    EXPECT_FLOAT_EQ(source->time(), played);
    // The same channel with another clip does switch, and keeps looping.
    audio.PlayMusic("music", bell, 0.4f, true);
    EXPECT_EQ(source->clip, bell);
    EXPECT_TRUE(source->loop);
    audio.StopMusic("music");
    audio.StopMusic("never played");
    EXPECT_FALSE(audio.IsMusicPlaying("music"));
}

TEST_F(TheAudioTest, TheFirstFrameSetsTheListenerUnlessTheHostOwnsIt) {
    audio.master_volume = 0.5f;
    scene.Frames();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.5f);

    // The flag on this scene's manager is set before any frame runs, because the first frame is
    // when the service would set the listener.
    fixtures::NarrativeScene hosted;
    hosted.manager->use_custom_audio = true;   // a host plays the narrative's sounds and owns the listener
    platform::AudioListener::SetVolume(0);      // muted by the host's own settings
    hosted.world.CreateObject("Audio").AddComponent<TheAudio>();
    hosted.Frames();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.0f);
}

// A host output records what it is asked to play.
class RecordingOutput : public NarrativeSounds {
public:
    // Entries are the channel, a space and the clip's name, such as "music song"; the volume is
    // not recorded.
    std::vector<std::string> played;
    void PlaySFX(const std::string& channel, const Sound& s, float) override { played.push_back(channel + " " + s->name); }
    void PlayMusic(const std::string& channel, const Sound& s, float) override { played.push_back(channel + " " + s->name); }
    void StopMusic(const std::string& channel) override { played.push_back("stop " + channel); }
};

TEST_F(TheAudioTest, TheManagerPlaysThroughTheServiceUnlessTheListenersDo) {
    std::vector<std::string> heard;
    scene.manager->onPlaySFX.Add([&](const std::string& c, const Sound& s, float) { heard.push_back(c + " " + s->name); });
    scene.manager->PlaySFX("quest", bell, 0.8f);
    EXPECT_TRUE(audio.GetChannel("quest")->isPlaying());
    scene.manager->use_custom_audio = true;
    scene.manager->PlaySFX("dialogue", bell, 0.8f);
    EXPECT_FALSE(audio.DoesChannelExist("dialogue"));
    // The listeners heard both requests, so the flag decides only whether the service plays as
    // well.
    EXPECT_EQ(heard, (std::vector<std::string>{"quest bell", "dialogue bell"}));

    RecordingOutput output;
    // The output is a local handed over by address, so it has to be uninstalled before the test
    // returns.
    NarrativeSounds::Install(&output);
    scene.manager->use_custom_audio = false;
    scene.manager->PlayMusic("music", song, 0.4f);
    scene.manager->StopMusic("music");
    NarrativeSounds::Install(nullptr);
    EXPECT_EQ(output.played, (std::vector<std::string>{"music song", "stop music"}));
    // The installed output took the request, so the service never made a music channel.
    EXPECT_FALSE(audio.DoesMusicChannelExist("music"));
}

}  // namespace
}  // namespace Talemoot

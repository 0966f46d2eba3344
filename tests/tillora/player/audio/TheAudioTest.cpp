/*
 * Checks the audio service: its named channels for sounds and music, the volume recorded under a
 * name, and how saved volumes scale it. In the fixture tests Build adds the service and runs one
 * frame, so whatever the service reads at its start, such as save data, has to be in place before
 * that. A channel plays at the requested volume times the saved sound or music volume, while the
 * master volume goes to the listener. The last test takes the volumes through a save, a scene
 * change and a load.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tests/tillora/fixtures/GameWorld.h"
#include "tests/tillora/fixtures/SaveFolder.h"
#include "tillora/core/save/PlayerData.h"
#include "tillora/player/audio/TheAudio.h"

namespace Tillora {
namespace {

using platform::AudioClip;

// A scene holding only the audio service; save data is whatever the test loads.
class AudioScene : public ::testing::Test {
protected:
    fixtures::SaveFolder folder;
    platform::World world;
    // Owned by the world. Null until Build has run, and no longer valid once its object is
    // destroyed.
    TheAudio* audio = nullptr;
    std::shared_ptr<AudioClip> hit = AudioClip::Create("hit", 1.0f);
    std::shared_ptr<AudioClip> chop = AudioClip::Create("chop", 1.0f);

    // The listener's volume is static and outlives the scene, so it is put back for the next test.
    ~AudioScene() override { platform::AudioListener::SetVolume(1); }

    // Kept out of the constructor so that a test can first load save data, change the listener or
    // make calls with no service present. The single step gives the service the frame in which it
    // sets the listener's volume.
    void Build() {
        audio = &world.CreateObject("Audio").AddComponent<TheAudio>();
        world.Step(0.02f);
    }
};

// The last argument of PlaySFX is the priority. With it a call cuts off the clip running on its
// channel; without it the call is heard only when the channel is quiet.
TEST_F(AudioScene, ASoundOnAChannelReplacesTheLastOneUnlessAskedWithoutPriority) {
    Build();
    audio->PlaySFX("item", hit, 0.8f, true);
    audio->PlaySFX("item", chop, 0.8f, true);
    audio->PlaySFX("plant", hit, 0.8f, true);
    ASSERT_NE(audio->GetChannel("item"), nullptr);
    EXPECT_EQ(audio->GetChannel("item")->clip, chop) << "the second sound of a frame replaces the first";
    EXPECT_TRUE(audio->GetChannel("item")->isPlaying());
    EXPECT_TRUE(audio->GetChannel("plant")->isPlaying()) << "another channel plays alongside";
    EXPECT_EQ(audio->GetChannel("item")->gameObject().name, "AudioChannel-item");
    EXPECT_EQ(&audio->GetChannel("item")->gameObject().transform().parent()->gameObject(), &audio->gameObject());
    EXPECT_EQ(audio->GetChannel("item")->priority, 128);

    audio->PlaySFX("item", hit, 0.3f, false);
    EXPECT_EQ(audio->GetChannel("item")->clip, chop) << "a sound without priority leaves the running one alone";
    EXPECT_FLOAT_EQ(audio->channels_volume["item"], 0.3f) << "but its volume is still the one recorded";

    // 60 frames of 0.02 s make 1.2 s, and the clip lasts 1 s.
    world.StepFrames(60, 0.02f);   // past the clip's second
    audio->PlaySFX("item", hit, 0.3f, false);
    EXPECT_EQ(audio->GetChannel("item")->clip, hit) << "once the channel is quiet it plays";
}

TEST_F(AudioScene, TheSameMusicGoesOnAtTheNewVolumeAndOtherMusicReplacesIt) {
    Build();
    std::shared_ptr<AudioClip> theme = AudioClip::Create("theme", 10.0f);
    // The theme lasts 10 s, so after 50 frames, or 1 s, it is still running when the same music is
    // asked for again.
    audio->PlayMusic("music", theme, 0.4f, false);
    world.StepFrames(50, 0.02f);
    const float played = audio->GetMusicChannel("music")->time();
    ASSERT_GT(played, 0.9f);

    audio->PlayMusic("music", theme, 0.2f, true);
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->time(), played) << "not restarted";
    // The second call asked for a loop, but a clip that is already playing keeps the loop setting
    // it started with.
    EXPECT_FALSE(audio->GetMusicChannel("music")->loop);
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->volume, 0.2f) << "the volume asked for applies at once";

    audio->PlayMusic("music", hit, 0.4f, true);
    EXPECT_EQ(audio->GetMusicChannel("music")->clip, hit);
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->time(), 0.0f);
    EXPECT_TRUE(audio->GetMusicChannel("music")->loop);
    EXPECT_TRUE(audio->IsMusicPlaying("music"));

    // Stopping an unknown or empty name must not create a channel as a side effect.
    audio->StopMusic("never-played");
    audio->StopMusic("");
    EXPECT_FALSE(audio->DoesMusicChannelExist("never-played"));
    audio->StopMusic("music");
    EXPECT_FALSE(audio->IsMusicPlaying("music"));
    EXPECT_FALSE(audio->IsMusicPlaying("never-played"));
}

// An empty name or a null clip is turned away before anything is recorded, so the volume map stays
// empty along with the two channel maps.
TEST_F(AudioScene, BadRequestsMakeNoChannel) {
    Build();
    audio->PlaySFX("", hit, 0.8f, true);
    audio->PlaySFX("item", nullptr, 0.8f, true);
    audio->PlayMusic("", hit, 0.4f, true);
    audio->PlayMusic("music", nullptr, 0.4f, true);
    EXPECT_TRUE(audio->channels_sfx.empty());
    EXPECT_TRUE(audio->channels_music.empty());
    EXPECT_TRUE(audio->channels_volume.empty());
    EXPECT_EQ(audio->CreateChannel("", 128), nullptr);
}

TEST_F(AudioScene, SavedVolumesScaleWhatIsAskedAndRefreshReachesPlayingSounds) {
    // The data has to exist before Build, because the master volume is read in the service's first
    // frame.
    PlayerData& data = *PlayerData::NewGame("player");
    data.master_volume = 0.6f;
    data.sfx_volume = 0.5f;
    data.music_volume = 0.5f;
    Build();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.6f) << "the listener takes the master volume at the first frame";

    audio->PlaySFX("craft", hit, 0.8f, true);
    // 0.8 asked for times the saved 0.5.
    EXPECT_FLOAT_EQ(audio->GetChannel("craft")->volume, 0.4f);

    // A sound channel and a music channel called alike: two sources, one recorded volume.
    audio->PlayMusic("craft", chop, 0.2f, true);
    EXPECT_NE(audio->GetChannel("craft"), audio->GetMusicChannel("craft"));

    // With both saved factors at 1, a refreshed volume equals the recorded one. The music call
    // stored 0.2 over the sound's 0.8, so the sound drops to 0.2 as well.
    data.sfx_volume = 1;
    data.music_volume = 1;
    data.master_volume = 0.9f;
    audio->RefreshVolume();
    EXPECT_TRUE(audio->GetChannel("craft")->isPlaying());
    EXPECT_FLOAT_EQ(audio->GetChannel("craft")->volume, 0.2f) << "the later call's volume applies to both";
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("craft")->volume, 0.2f);
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.9f);

    // Clearing the record leaves the channels themselves in place, so the refresh meets channels
    // that have no entry and must use the defaults.
    audio->channels_volume.clear();
    audio->RefreshVolume();
    EXPECT_FLOAT_EQ(audio->GetChannel("craft")->volume, 0.8f) << "a name never asked counts as 0.8 for sounds";
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("craft")->volume, 0.4f) << "and 0.4 for music";
}

TEST_F(AudioScene, WithoutSaveDataEverySavedVolumeCountsAsOne) {
    // Starting away from 1 means that a 1 afterwards was written by the service.
    platform::AudioListener::SetVolume(0.3f);
    // Save data is static too, so the test first makes sure that none is still loaded.
    ASSERT_EQ(PlayerData::Get(), nullptr);
    Build();
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 1.0f);
    audio->PlaySFX("UI", hit, 0.8f, true);
    audio->PlayMusic("music", chop, 0.4f, false);
    audio->RefreshVolume();
    EXPECT_FLOAT_EQ(audio->GetChannel("UI")->volume, 0.8f);
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->volume, 0.4f);
}

TEST_F(AudioScene, TheStaticCallsPlayWithPriorityAndDoNothingWithoutAService) {
    // No service exists yet, so these three calls find no instance and have to return without one.
    TheAudio::SFX("shop", hit, 0.8f);
    TheAudio::Music("music", hit, 0.4f);
    TheAudio::Stop("music");
    EXPECT_EQ(TheAudio::Get(), nullptr);
    EXPECT_EQ(Audio(), nullptr);

    Build();
    EXPECT_EQ(Audio(), audio) << "the service fills the core's audio seam";
    TheAudio::SFX("shop", hit, 0.8f);
    // The second sound wins while the first is still running, which shows that the static call
    // asks for priority.
    TheAudio::SFX("shop", chop, 0.8f);
    EXPECT_EQ(audio->GetChannel("shop")->clip, chop);
    TheAudio::Music("music", hit, 0.4f);
    EXPECT_TRUE(audio->GetMusicChannel("music")->loop);
    TheAudio::Stop("music");
    EXPECT_FALSE(audio->IsMusicPlaying("music"));

    // Destroying the service has to clear both the static instance and the seam; otherwise callers
    // would be handed a pointer to a destroyed object.
    world.DestroyImmediate(audio->gameObject());
    EXPECT_EQ(TheAudio::Get(), nullptr);
    EXPECT_EQ(Audio(), nullptr);
}

// The volumes a player set are written with the game and heard again after a restart.
TEST(AudioSaves, ChannelsKeepTheirSavedVolumesAcrossARestart) {
    fixtures::GameWorld g;
    platform::SceneDefinition barn{"Barn", {}};
    // Copied so that the scene's callback can hold its own handle; the callback runs later, when
    // the scene is built.
    auto settings = g.settings;
    barn.roots.emplace_back().name = "Data";
    barn.roots.back().With<TheData>([settings](TheData& d, platform::BuildContext&) { d.data = settings; });
    barn.roots.emplace_back().name = "Game";
    barn.roots.back().With<TheGame>();
    barn.roots.emplace_back().name = "Audio";
    barn.roots.back().With<TheAudio>();
    g.world.RegisterScene(std::move(barn));

    PlayerData::NewGame("player");
    g.Start("Barn");
    g.Data().master_volume = 0.5f;
    g.Data().sfx_volume = 0.25f;
    g.Data().music_volume = 0.75f;
    // No name is passed: the game is stored under the name given to NewGame, which the load below
    // relies on.
    ASSERT_TRUE(g.Game().Save());

    // With the loaded data dropped and the listener back at 1, the 0.5 checked later can only come
    // from the save.
    PlayerData::Unload();
    platform::AudioListener::SetVolume(1);
    g.world.LoadSceneNow("Meadow");   // leave the scene, as quitting would
    g.Run(0.1f);
    ASSERT_TRUE(TheGame::Load("player"));
    // These frames let the saved scene come up before its audio service is looked for.
    g.Run(0.1f);

    TheAudio* audio = TheAudio::Get();
    ASSERT_NE(audio, nullptr) << "back in the saved scene";
    EXPECT_FLOAT_EQ(platform::AudioListener::volume(), 0.5f);
    std::shared_ptr<AudioClip> clip = AudioClip::Create("take", 1.0f);
    audio->PlaySFX("item", clip, 0.8f, true);
    audio->PlayMusic("music", clip, 0.4f, false);
    // The sound gives 0.8 * 0.25 = 0.2 and the music 0.4 * 0.75 = 0.3.
    EXPECT_FLOAT_EQ(audio->GetChannel("item")->volume, 0.2f);
    EXPECT_FLOAT_EQ(audio->GetMusicChannel("music")->volume, 0.3f);
    // AudioScene's destructor doesn't cover this test, so the static volume is put back by hand.
    platform::AudioListener::SetVolume(1);
}

}  // namespace
}  // namespace Tillora

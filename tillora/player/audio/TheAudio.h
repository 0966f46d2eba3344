#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "tillora/core/seams/AudioServices.h"

namespace Tillora {

// Every sound of the game, each on a named channel: one audio source per name and kind on a
// child object "AudioChannel-<name>", made at the name's first use and kept for the scene's life.
// The volumes each caller asks for are scaled by the saved music and sound-effect volumes; the
// saved master volume is the listener's. Without save data every saved volume counts as 1.
class TheAudio : public platform::Behaviour, public AudioServices {
public:
    std::map<std::string, platform::Ref<platform::AudioSource>> channels_sfx;
    std::map<std::string, platform::Ref<platform::AudioSource>> channels_music;
    std::map<std::string, float> channels_volume;   // last volume asked for, shared by both kinds

    // Null before one is created.
    static TheAudio* Get();

    void PlaySFX(const std::string& channel, const Sound& sound, float vol, bool priority) override;
    void PlayMusic(const std::string& channel, const Sound& music, float vol, bool loop) override;
    void StopMusic(const std::string& channel) override;
    bool IsMusicPlaying(const std::string& channel) const override;
    void RefreshVolume();

    platform::AudioSource* GetChannel(const std::string& channel) const;
    platform::AudioSource* GetMusicChannel(const std::string& channel) const;
    bool DoesChannelExist(const std::string& channel) const;
    bool DoesMusicChannelExist(const std::string& channel) const;
    // A new channel object and source, not playing, not looping; null for an empty name.
    // The caller records it in its map.
    platform::AudioSource* CreateChannel(const std::string& channel, int priority);

    // Each does nothing while there is no instance.
    static void SFX(const std::string& channel, const Sound& audio, float volume);
    static void Music(const std::string& channel, const Sound& audio, float volume);
    static void Stop(const std::string& channel);

    static void Declare(platform::Declaration<TheAudio>&) {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static platform::Ref<TheAudio> _instance;
};

}  // namespace Tillora

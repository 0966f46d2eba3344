#pragma once
#include <map>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "talemoot/narrative/services/NarrativeSounds.h"

namespace Talemoot {

// Plays the narrative's sounds and music on named channels, each channel one audio source on a
// child object "AudioChannel-<name>" made at its first use. Its volumes are its own fields.
class TheAudio : public platform::Behaviour, public NarrativeSounds {
public:
    float master_volume = 1;
    float sfx_volume = 1;
    float music_volume = 1;

    std::map<std::string, platform::Ref<platform::AudioSource>> channels_sfx;
    std::map<std::string, platform::Ref<platform::AudioSource>> channels_music;
    std::map<std::string, float> channels_volume;   // the last volume asked for, shared by both kinds

    static TheAudio* Get();

    void PlaySFX(const std::string& channel, const Sound& sound, float vol, bool priority);
    void PlayMusic(const std::string& channel, const Sound& music, float vol, bool loop);
    void StopMusic(const std::string& channel) override;
    bool IsMusicPlaying(const std::string& channel) const;
    void RefreshVolume();

    platform::AudioSource* GetChannel(const std::string& channel) const;
    platform::AudioSource* GetMusicChannel(const std::string& channel) const;
    bool DoesChannelExist(const std::string& channel) const;
    bool DoesMusicChannelExist(const std::string& channel) const;
    // A new channel object and source; null for an empty name. The caller records it.
    platform::AudioSource* CreateChannel(const std::string& channel, int priority);

    // The narrative manager's requests: sound effects with priority, music looping.
    void PlaySFX(const std::string& channel, const Sound& sound, float vol) override {
        PlaySFX(channel, sound, vol, true);
    }
    void PlayMusic(const std::string& channel, const Sound& music, float vol) override {
        PlayMusic(channel, music, vol, true);
    }

    static void Declare(platform::Declaration<TheAudio>& d);

    void Awake() override;
    void Start() override;

private:
    void ApplyVolumes(bool listener);

    static platform::Ref<TheAudio> _instance;
};

}  // namespace Talemoot

/*
 * Plays sounds and music through audio sources kept by channel name, with separate maps for the
 * two kinds. A play request records its volume, finds or creates the channel's source, then sets
 * the clip and the scaled volume before starting it. The recorded volumes let ApplyVolumes
 * recompute the sources later when the volume fields change. Start applies them once, and
 * RefreshVolume must be called after later changes.
 */
#include "talemoot/narrative/services/TheAudio.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "talemoot/narrative/manager/NarrativeManager.h"

namespace Talemoot {

namespace {
constexpr int kChannelPriority = 128;
constexpr float kDefaultSfxVolume = 0.8f;
constexpr float kDefaultMusicVolume = 0.4f;
}  // namespace

platform::Ref<TheAudio> TheAudio::_instance;

TheAudio* TheAudio::Get() { return _instance.get(); }

void TheAudio::Declare(platform::Declaration<TheAudio>& d) {
    d.Field("master_volume", &TheAudio::master_volume)
        .Field("sfx_volume", &TheAudio::sfx_volume)
        .Field("music_volume", &TheAudio::music_volume);
}

void TheAudio::Awake() { _instance = this; }

// A host that plays the narrative's sounds itself (use_custom_audio, or an installed output) owns
// the listener and its saved master volume: this service then leaves the listener alone.
void TheAudio::Start() {
    const NarrativeManager* manager = NarrativeManager::Get();
    // With no output installed, Current() returns the published instance, which is this component
    // unless another awoke later. The test waits for Start because use_custom_audio may be set in
    // another component's Awake, as TalemootWrap does.
    const bool hosted = (manager && manager->use_custom_audio) || NarrativeSounds::Current() != this;
    ApplyVolumes(!hosted);
}

// Sets the listener even when a host plays the sounds, unlike Start.
void TheAudio::RefreshVolume() { ApplyVolumes(true); }

void TheAudio::ApplyVolumes(bool listener) {
    if (listener) platform::AudioListener::SetVolume(master_volume);
    // The fallback serves channels put in the maps from outside, since PlaySFX and PlayMusic
    // record a volume before they create a source.
    auto requested = [this](const std::string& name, float fallback) {
        auto it = channels_volume.find(name);
        return it == channels_volume.end() ? fallback : it->second;
    };
    for (auto& [name, source] : channels_sfx) {
        if (source) source->volume = requested(name, kDefaultSfxVolume) * sfx_volume;
    }
    for (auto& [name, source] : channels_music) {
        if (source) source->volume = requested(name, kDefaultMusicVolume) * music_volume;
    }
}

void TheAudio::PlaySFX(const std::string& channel, const Sound& sound, float vol, bool priority) {
    if (channel.empty() || !sound) return;
    // Stored before scaling, so that a refresh does not scale twice: vol 0.5 with sfx_volume 0.8
    // plays at 0.4, and after sfx_volume becomes 0.5 ApplyVolumes gives 0.25, not 0.2.
    channels_volume[channel] = vol;
    platform::AudioSource* source = GetChannel(channel);
    if (!source) {
        // Also reached when the map has an entry whose handle is empty; the new source then
        // replaces it.
        source = CreateChannel(channel, kChannelPriority);
        channels_sfx[channel] = source;
    }
    // Without priority a busy channel keeps its current sound and the new one is dropped, not
    // queued.
    if (!priority && source->isPlaying()) return;
    source->clip = sound;
    source->volume = vol * sfx_volume;
    source->Play();
}

void TheAudio::PlayMusic(const std::string& channel, const Sound& music, float vol, bool loop) {
    if (channel.empty() || !music) return;
    channels_volume[channel] = vol;
    platform::AudioSource* source = GetMusicChannel(channel);
    if (!source) {
        source = CreateChannel(channel, kChannelPriority);
        channels_music[channel] = source;
    }
    // Asking again for the piece already playing must not restart it. A stopped channel with the
    // same clip passes this test and plays.
    if (source->isPlaying() && source->clip == music) return;
    source->clip = music;
    source->volume = vol * music_volume;
    source->loop = loop;
    source->Play();
}

void TheAudio::StopMusic(const std::string& channel) {
    if (platform::AudioSource* source = GetMusicChannel(channel)) source->Stop();
}

bool TheAudio::IsMusicPlaying(const std::string& channel) const {
    const platform::AudioSource* source = GetMusicChannel(channel);
    return source && source->isPlaying();
}

platform::AudioSource* TheAudio::GetChannel(const std::string& channel) const {
    auto it = channels_sfx.find(channel);
    return it == channels_sfx.end() ? nullptr : it->second.get();
}

platform::AudioSource* TheAudio::GetMusicChannel(const std::string& channel) const {
    auto it = channels_music.find(channel);
    return it == channels_music.end() ? nullptr : it->second.get();
}

bool TheAudio::DoesChannelExist(const std::string& channel) const { return channels_sfx.contains(channel); }

bool TheAudio::DoesMusicChannelExist(const std::string& channel) const { return channels_music.contains(channel); }

platform::AudioSource* TheAudio::CreateChannel(const std::string& channel, int priority) {
    if (channel.empty()) return nullptr;
    // The channel object is a child of this component's object. Nothing is recorded here, so a
    // caller that does not store the source would get another object at its next request.
    platform::SceneObject& object = world().CreateObject("AudioChannel-" + channel, &gameObject());
    auto& source = object.AddComponent<platform::AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.priority = priority;
    return &source;
}

}  // namespace Talemoot

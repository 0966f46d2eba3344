/*
 * Finds or makes the audio source behind a channel name, gives it a clip and a volume, and starts
 * it. Effects and music have separate maps, so one name can own a source of each kind, while the
 * last volume asked for is stored under the name alone. RefreshVolume multiplies that stored
 * volume by the saved settings to bring existing sources up to date. Awake installs the instance
 * the static calls forward to.
 */
#include "tillora/player/audio/TheAudio.h"

#include "platform/audio/AudioListener.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"
#include "tillora/core/save/PlayerData.h"

namespace Tillora {

namespace {

constexpr int kChannelPriority = 128;
// What RefreshVolume gives a channel whose name was never asked a volume.
constexpr float kUnaskedSfx = 0.8f;
constexpr float kUnaskedMusic = 0.4f;

// The saved volumes; a scene without save data (a demo, a test) hears everything at 1.
float SavedMaster() {
    const PlayerData* data = PlayerData::Get();
    return data ? data->master_volume : 1.0f;
}
float SavedSfx() {
    const PlayerData* data = PlayerData::Get();
    return data ? data->sfx_volume : 1.0f;
}
float SavedMusic() {
    const PlayerData* data = PlayerData::Get();
    return data ? data->music_volume : 1.0f;
}

platform::AudioSource* Find(const std::map<std::string, platform::Ref<platform::AudioSource>>& channels,
                            const std::string& name) {
    // Looks up without inserting, as operator[] would. An entry whose reference is empty counts as
    // no channel too, and the play calls then put a new source under the same name.
    auto it = channels.find(name);
    return it == channels.end() ? nullptr : it->second.get();
}

}  // namespace

platform::Ref<TheAudio> TheAudio::_instance;

TheAudio* TheAudio::Get() { return _instance.get(); }

void TheAudio::Awake() {
    _instance = this;
    SetAudio(this);
}

// Applied once here; a later change of the saved master volume is heard after RefreshVolume.
void TheAudio::Start() { platform::AudioListener::SetVolume(SavedMaster()); }

void TheAudio::OnDestroy() {
    // Both places are cleared only while they still hold this object, so a newer instance that has
    // taken over stays installed.
    if (_instance.get() == this) _instance = nullptr;
    if (Audio() == this) SetAudio(nullptr);
}

void TheAudio::PlaySFX(const std::string& channel, const Sound& sound, float vol, bool priority) {
    if (channel.empty() || !sound) return;
    platform::AudioSource* source = GetChannel(channel);
    const float saved = SavedSfx();
    // Recorded before the busy test below, so a request that is turned away still counts as the
    // last volume asked for. The running sound keeps its old volume until RefreshVolume applies
    // the new one.
    channels_volume[channel] = vol;
    if (!source) {
        source = CreateChannel(channel, kChannelPriority);
        channels_sfx[channel] = source;
    }
    if (!priority && source->isPlaying()) return;   // the running sound goes on
    source->clip = sound;
    // The caller's volume is scaled by the setting: 0.5 asked at a saved 0.8 plays at 0.4.
    source->volume = vol * saved;
    source->Play();
}

void TheAudio::PlayMusic(const std::string& channel, const Sound& music, float vol, bool loop) {
    if (channel.empty() || !music) return;
    platform::AudioSource* source = GetMusicChannel(channel);
    const float saved = SavedMusic();
    channels_volume[channel] = vol;
    if (!source) {
        source = CreateChannel(channel, kChannelPriority);
        channels_music[channel] = source;
    }
    // The same piece goes on uninterrupted, at the volume now asked for.
    source->volume = vol * saved;
    // Both tests are needed: a stopped channel that still holds this clip has to start again. When
    // the piece is already running, the loop argument has no effect.
    if (source->isPlaying() && source->clip == music) return;
    source->clip = music;
    source->loop = loop;
    source->Play();
}

void TheAudio::StopMusic(const std::string& channel) {
    // The source and its map entry stay, so the next PlayMusic on this name reuses them.
    if (platform::AudioSource* source = GetMusicChannel(channel)) source->Stop();
}

bool TheAudio::IsMusicPlaying(const std::string& channel) const {
    const platform::AudioSource* source = GetMusicChannel(channel);
    return source != nullptr && source->isPlaying();
}

void TheAudio::RefreshVolume() {
    platform::AudioListener::SetVolume(SavedMaster());
    auto asked = [this](const std::string& name, float unasked) {
        // A name used for both kinds has one stored volume: an effect asked at 0.3 and then music
        // at 0.9 leave 0.9 for both here.
        auto it = channels_volume.find(name);
        return it != channels_volume.end() ? it->second : unasked;
    };
    const float sfx = SavedSfx();
    for (const auto& [name, source] : channels_sfx) {
        if (source) source->volume = asked(name, kUnaskedSfx) * sfx;
    }
    const float music = SavedMusic();
    for (const auto& [name, source] : channels_music) {
        if (source) source->volume = asked(name, kUnaskedMusic) * music;
    }
}

platform::AudioSource* TheAudio::GetChannel(const std::string& channel) const { return Find(channels_sfx, channel); }

platform::AudioSource* TheAudio::GetMusicChannel(const std::string& channel) const {
    return Find(channels_music, channel);
}

// Tells whether the name has an entry, even one with an empty reference, for which GetChannel
// gives null.
bool TheAudio::DoesChannelExist(const std::string& channel) const { return channels_sfx.contains(channel); }

bool TheAudio::DoesMusicChannelExist(const std::string& channel) const { return channels_music.contains(channel); }

platform::AudioSource* TheAudio::CreateChannel(const std::string& channel, int priority) {
    if (channel.empty()) return nullptr;
    platform::SceneObject& holder = world().CreateObject("AudioChannel-" + channel, &gameObject());
    platform::AudioSource& source = holder.AddComponent<platform::AudioSource>();
    // A new source stays silent until Play. Looping is switched on by PlayMusic alone, so effects
    // rely on the false set here.
    source.playOnAwake = false;
    source.loop = false;
    source.priority = priority;
    return &source;
}

void TheAudio::SFX(const std::string& channel, const Sound& audio, float volume) {
    // Priority is set, so a sound sent this way cuts off the one running on its channel.
    if (TheAudio* audio_service = Get()) audio_service->PlaySFX(channel, audio, volume, true);
}

void TheAudio::Music(const std::string& channel, const Sound& audio, float volume) {
    if (TheAudio* audio_service = Get()) audio_service->PlayMusic(channel, audio, volume, true);
}

void TheAudio::Stop(const std::string& channel) {
    // Reaches music channels only; an effect of the same name plays on.
    if (TheAudio* audio_service = Get()) audio_service->StopMusic(channel);
}

}  // namespace Tillora

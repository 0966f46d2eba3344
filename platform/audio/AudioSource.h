#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

// Plays sound clips. Playback runs on the world's clock (scaled time): a source that is not
// looping plays for the clip's length divided by its pitch and then stops by itself. Headless
// nothing is heard; a sound back-end reads `Voices()` of every source in `all()`.
//
// Play restarts the clip from its start; PlayOneShot adds a sound on top that the next Play
// leaves alone and Stop ends. isPlaying covers both. A source stops when it is disabled or its
// object is hidden, and starts again on enabling when it plays on awake.
class AudioSource : public Component {
public:
    struct Voice {
        std::shared_ptr<AudioClip> clip;
        float position = 0.0f;  // seconds into the clip
        float volume = 0.0f;    // including the source's volume, mute and the listener's volume
        bool loop = false;
    };

    std::shared_ptr<AudioClip> clip;  // may be missing: Play does nothing
    float volume = 1.0f;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    int priority = 128;    // 0 most important .. 256
    std::string channel;   // the mixer channel it is heard on; empty for the main mix
    float spatialBlend = 0.0f;

    AudioSource();
    ~AudioSource() override;

    float pitch() const { return pitch_; }
    // Negative pitches are taken as 0 (held); clips do not play backwards here.
    void SetPitch(float pitch);

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const;
    // Seconds into the clip of the main sound (0 when stopped).
    float time() const;
    void SetTime(float seconds);
    std::vector<Voice> Voices() const;

    static const std::vector<AudioSource*>& all();

    // The fields a scene file sets, by name and member; the content loader reads them.
    template <class D>
    static void Declare(D& d) {
        d.Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("loop", &AudioSource::loop)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Field("mute", &AudioSource::mute)
            .Field("channel", &AudioSource::channel);
    }

    void OnEnable() override;
    void OnDisable() override;

    // Brings the source's own clock up to the world's; the listener's pause calls it first.
    void Sync();

private:
    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double start = 0.0;  // on the source's clock
    };

    double now() const;
    double elapsed() const;  // the source's clock: seconds of playback at pitch, paused time left out
    bool running() const;
    double mainPosition() const;
    void DropFinished();

    float pitch_ = 1.0f;
    bool playing_ = false;
    bool paused_ = false;
    double elapsed_ = 0.0;
    double lastSync_ = 0.0;
    double mainStart_ = 0.0;  // on the source's clock, shifted by SetTime
    std::vector<OneShot> oneShots_;
};

}  // namespace platform

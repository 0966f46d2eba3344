#pragma once
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

// Mixes the voices of the playing audio sources into stereo float samples. The engine's
// clock says where each voice should be; the mixer keeps its own cursor between updates and
// only jumps to the engine's place when the two drift apart (a restart or a seek), so the
// sound does not click every frame.
class SoundMixer {
public:
    struct Target {
        const void* source = nullptr;  // the audio source: with the clip, the voice's identity
        std::shared_ptr<AudioClip> clip;
        double position = 0;           // seconds into the clip
        float volume = 1;
        float pitch = 1;
        bool loop = false;
    };

    // Seconds the mixer's cursor may differ from the engine's before it jumps.
    static constexpr double kDriftTolerance = 0.15;

    explicit SoundMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : 48000) {}

    // What should sound now; voices not named stop.
    void Sync(const std::vector<Target>& targets);
    // Overwrites `frames` interleaved stereo frames and moves the voices on.
    void Mix(float* out, int frames);

    int sampleRate() const { return sampleRate_; }
    size_t voiceCount() const { return voices_.size(); }
    // The mixer's cursor of a voice, in seconds; negative when there is no such voice.
    double PositionOf(const void* source, const AudioClip* clip) const;

private:
    struct Voice {
        Target target;
        bool finished = false;
    };

    std::vector<Voice> voices_;
    int sampleRate_;
};

}  // namespace platform

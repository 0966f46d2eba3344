/*
 * Resamples the playing clips and sums them into one interleaved stereo buffer. Sync rebuilds the
 * voice list from the wanted targets and carries over the cursors of matching voices; Mix reads on
 * from each cursor and stores it back. Both change voices_ without a lock of their own, so callers
 * on different threads must serialise them.
 */
#include "platform/backend/SoundMixer.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

// A loop is measured around its seam: with length 10, positions 9.95 and 0.05 lie 9.9 apart
// directly, but min(9.9, 0.1) gives 0.1.
double Drift(double a, double b, double length, bool loop) {
    double d = std::fabs(a - b);
    if (loop && length > 0) {
        d = std::fmod(d, length);
        d = std::min(d, length - d);
    }
    return d;
}

}  // namespace

void SoundMixer::Sync(const std::vector<Target>& targets) {
    std::vector<Voice> next;
    next.reserve(targets.size());
    // An old voice is claimed once at most, so two targets with the same source and clip keep
    // separate cursors.
    std::vector<bool> used(voices_.size(), false);
    for (const Target& t : targets) {
        if (!t.clip || !t.clip->hasSamples()) continue;
        Voice voice{t, false};
        for (size_t i = 0; i < voices_.size(); ++i) {
            const Voice& v = voices_[i];
            if (used[i] || v.target.source != t.source || v.target.clip != t.clip) continue;
            if (Drift(v.target.position, t.position, t.clip->length(), t.loop) > kDriftTolerance) continue;
            used[i] = true;
            // Volume, pitch and loop come from the new target; the cursor and the finished flag
            // survive, so an ended voice does not replay its tail.
            voice.target.position = v.target.position;
            voice.finished = v.finished;
            break;
        }
        next.push_back(std::move(voice));
    }
    voices_ = std::move(next);
}

void SoundMixer::Mix(float* out, int frames) {
    std::fill(out, out + static_cast<size_t>(frames) * 2, 0.0f);
    for (Voice& voice : voices_) {
        if (voice.finished) continue;
        const AudioClip& clip = *voice.target.clip;
        const std::vector<float>& data = clip.data();
        const int channels = std::max(1, clip.channels());
        const long long clipFrames = static_cast<long long>(data.size() / static_cast<size_t>(channels));
        if (clipFrames == 0) {
            voice.finished = true;
            continue;
        }
        const double frequency = clip.frequency() > 0 ? clip.frequency() : sampleRate_;
        // Clip frames per output frame: a 24000 Hz clip at a 48000 Hz output and pitch 1 steps by
        // 0.5. A negative pitch becomes 0, which holds the cursor.
        const double step = frequency / sampleRate_ * std::max(0.0f, voice.target.pitch);
        double cursor = voice.target.position * frequency;
        const float volume = voice.target.volume;
        auto sample = [&](long long frame, int channel) {
            if (voice.target.loop) {
                // The interpolation partner can be one past the last frame; a loop wraps it to the
                // start, a one-shot reads silence.
                frame %= clipFrames;
            } else if (frame >= clipFrames) {
                return 0.0f;
            }
            // A mono clip feeds both sides; channels after the second are not read.
            return data[static_cast<size_t>(frame) * channels + std::min(channel, channels - 1)];
        };
        for (int i = 0; i < frames; ++i) {
            if (!voice.target.loop && cursor >= static_cast<double>(clipFrames)) {
                voice.finished = true;
                break;
            }
            if (voice.target.loop && cursor >= static_cast<double>(clipFrames)) {
                cursor = std::fmod(cursor, static_cast<double>(clipFrames));
            }
            const long long whole = static_cast<long long>(cursor);
            const float frac = static_cast<float>(cursor - static_cast<double>(whole));
            for (int c = 0; c < 2; ++c) {
                const float a = sample(whole, c), b = sample(whole + 1, c);
                out[i * 2 + c] += (a + (b - a) * frac) * volume;
            }
            cursor += step;
        }
        voice.target.position = cursor / frequency;
    }
    for (int i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

double SoundMixer::PositionOf(const void* source, const AudioClip* clip) const {
    for (const Voice& v : voices_) {
        if (v.target.source == source && v.target.clip.get() == clip) return v.target.position;
    }
    return -1;
}

}  // namespace platform

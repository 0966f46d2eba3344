/*
 * Works out playback positions on demand instead of stepping them every frame. A source keeps its
 * own clock: elapsed_ as of lastSync_, plus the world time since then times the pitch, standing
 * still while nothing plays or a pause is set. The main sound and the one-shots store just the
 * clock reading at which they began. Whatever changes pitch, pause or the set of sounds must call
 * Sync first, or time already passed would be counted under the new setting.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// Holds raw pointers; the constructor and destructor keep it to sources that exist.
std::vector<AudioSource*>& Registry() {
    static std::vector<AudioSource*> sources;
    return sources;
}

bool Within(const std::shared_ptr<AudioClip>& clip, double position) { return clip && position < clip->length(); }

}  // namespace

AudioSource::AudioSource() { Registry().push_back(this); }

AudioSource::~AudioSource() { std::erase(Registry(), this); }

const std::vector<AudioSource*>& AudioSource::all() { return Registry(); }

double AudioSource::now() const {
    // Only a source that has woken is attached to an object and can have started playing.
    return awoken() && !destroyed() ? world().clock().time : lastSync_;
}

bool AudioSource::running() const { return (playing_ || !oneShots_.empty()) && !paused_ && !AudioListener::pause(); }

// At pitch 2, three world seconds add 6 to the clock, so a 4-second clip ends after 2.
double AudioSource::elapsed() const { return elapsed_ + (running() ? (now() - lastSync_) * pitch_ : 0.0); }

void AudioSource::Sync() {
    // Must come before lastSync_ moves, since elapsed() measures from it.
    elapsed_ = elapsed();
    lastSync_ = now();
    DropFinished();
}

void AudioSource::DropFinished() {
    double at = elapsed_;
    std::erase_if(oneShots_, [at](const OneShot& s) { return !Within(s.clip, at - s.start); });
    // A looping main sound has no end and stays until Stop or a Play that cannot start.
    if (playing_ && !loop && !Within(clip, at - mainStart_)) playing_ = false;
}

double AudioSource::mainPosition() const {
    if (!playing_ || !clip) return 0.0;
    double position = elapsed() - mainStart_;
    double length = clip->length();
    if (length <= 0) return 0.0;
    // Five seconds into a 2-second clip is position 1 when looping and 2 when not.
    return loop ? std::fmod(position, length) : std::min(position, length);
}

void AudioSource::SetPitch(float pitch) {
    Sync();
    pitch_ = std::max(0.0f, pitch);
}

void AudioSource::Play() {
    Sync();
    paused_ = false;
    playing_ = clip != nullptr && isActiveAndEnabled();
    // The clock is not reset, because running one-shots measure their position on it too.
    mainStart_ = elapsed_;
}

void AudioSource::Stop() {
    Sync();
    playing_ = false;
    paused_ = false;
    oneShots_.clear();
}

void AudioSource::Pause() {
    Sync();
    if (playing_ || !oneShots_.empty()) paused_ = true;
}

void AudioSource::UnPause() {
    Sync();
    paused_ = false;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    Sync();
    paused_ = false;
    oneShots_.push_back({std::move(oneShot), volumeScale, elapsed_});
}

bool AudioSource::isPlaying() const {
    if (paused_) return false;
    // Finished sounds may still be stored until the next Sync, so their ends are tested here as
    // well.
    double at = elapsed();
    if (playing_ && clip && (loop ? clip->length() > 0 : Within(clip, at - mainStart_))) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [at](const OneShot& s) { return Within(s.clip, at - s.start); });
}

float AudioSource::time() const { return isPlaying() || paused_ ? static_cast<float>(mainPosition()) : 0.0f; }

void AudioSource::SetTime(float seconds) {
    Sync();
    // At clock 10, SetTime(3) puts the start at 7. Play overwrites the start, so a seek has to
    // follow it.
    mainStart_ = elapsed_ - std::max(0.0f, seconds);
}

std::vector<AudioSource::Voice> AudioSource::Voices() const {
    std::vector<Voice> out;
    if (!isPlaying()) return out;
    // Muted sounds are still listed, with volume 0, so their positions stay readable.
    float gain = mute || AudioListener::pause() ? 0.0f : volume * AudioListener::volume();
    double at = elapsed();
    if (playing_ && clip && (loop || Within(clip, at - mainStart_))) {
        out.push_back({clip, static_cast<float>(mainPosition()), gain, loop});
    }
    for (const OneShot& s : oneShots_) {
        if (Within(s.clip, at - s.start)) out.push_back({s.clip, static_cast<float>(at - s.start), gain * s.volumeScale, false});
    }
    return out;
}

void AudioSource::OnEnable() {
    Sync();
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace platform

#include "platform/audio/AudioListener.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"

namespace platform {

void AudioListener::SetVolume(float volume) { volume_ = std::clamp(volume, 0.0f, 1.0f); }

void AudioListener::SetPause(bool paused) {
    if (paused == paused_) return;
    // The sources' clocks run up to now under the old setting before it changes.
    for (AudioSource* source : AudioSource::all()) source->Sync();
    paused_ = paused;
}

}  // namespace platform

#pragma once
#include <string>

#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// Sounds and music on named channels; the player layer's audio service implements it.
class AudioServices {
public:
    virtual ~AudioServices() = default;

    // Once on the named sound channel; without priority nothing while the channel still plays.
    virtual void PlaySFX(const std::string& channel, const Sound& clip, float volume, bool priority) = 0;
    virtual void PlayMusic(const std::string& channel, const Sound& music, float volume, bool loop) = 0;
    virtual void StopMusic(const std::string& channel) = 0;
    virtual bool IsMusicPlaying(const std::string& channel) const = 0;
};

// Null until the audio service registers itself.
AudioServices* Audio();
void SetAudio(AudioServices* services);

}  // namespace Tillora

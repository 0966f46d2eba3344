#pragma once
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"

namespace Talemoot {

using Sound = std::shared_ptr<platform::AudioClip>;

// Where the narrative manager plays its sounds and music: the narrative audio service of the
// scene, unless a host installs its own output (a bridge to a game's audio service).
class NarrativeSounds {
public:
    virtual ~NarrativeSounds() = default;
    virtual void PlaySFX(const std::string& channel, const Sound& sound, float vol) = 0;
    virtual void PlayMusic(const std::string& channel, const Sound& music, float vol) = 0;
    virtual void StopMusic(const std::string& channel) = 0;

    // The installed output, else the scene's narrative audio service; null when neither exists.
    static NarrativeSounds* Current();
    // Null gives the choice back to the scene's audio service. The caller keeps ownership.
    static void Install(NarrativeSounds* output);
};

}  // namespace Talemoot

#pragma once
#include <string>

#include "platform/content/Declaration.h"
#include "platform/core/Component.h"
#include "tillora/core/data/AssetTypes.h"

namespace Tillora {

// Sounds and music that animation events and scene bindings play through the audio service.
class PlayAudioAnim : public platform::Behaviour {
public:
    std::string channel = "animation";
    float volume = 0.8f;

    void PlaySound(const Sound& clip);   // with priority: cuts what the channel plays
    void PlayMusic(const Sound& clip);   // looped
    void SetChannel(std::string channel_name) { channel = std::move(channel_name); }
    void SetVolume(float vol) { volume = vol; }

    static void Declare(platform::Declaration<PlayAudioAnim>& d) {
        d.Field("channel", &PlayAudioAnim::channel)
            .Field("volume", &PlayAudioAnim::volume)
            .Operation("SetChannel", &PlayAudioAnim::SetChannel)
            .Operation("SetVolume", &PlayAudioAnim::SetVolume);
    }
};

}  // namespace Tillora

/*
 * Forwards clips to the audio service with the current channel and volume; without a service the
 * call does nothing.
 */
#include "tillora/world/effects/PlayAudioAnim.h"

#include "tillora/core/seams/AudioServices.h"

namespace Tillora {

void PlayAudioAnim::PlaySound(const Sound& clip) {
    if (AudioServices* audio = Audio()) audio->PlaySFX(channel, clip, volume, true);
}

void PlayAudioAnim::PlayMusic(const Sound& clip) {
    if (AudioServices* audio = Audio()) audio->PlayMusic(channel, clip, volume, true);
}

}  // namespace Tillora

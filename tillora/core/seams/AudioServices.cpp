/*
 * Holds the audio service in use in a file-local pointer; SetAudio(nullptr) unregisters it.
 */
#include "tillora/core/seams/AudioServices.h"

namespace Tillora {

namespace {
AudioServices* registered = nullptr;
}

AudioServices* Audio() { return registered; }
void SetAudio(AudioServices* services) { registered = services; }

}  // namespace Tillora

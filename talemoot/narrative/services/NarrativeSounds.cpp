/*
 * Picks the sound output afresh at each Current() call, an installed one before the scene's
 * TheAudio, so callers should not hold on to the result.
 */
#include "talemoot/narrative/services/NarrativeSounds.h"

#include "talemoot/narrative/services/TheAudio.h"

namespace Talemoot {

namespace {
NarrativeSounds*& Installed() {
    static NarrativeSounds* output = nullptr;
    return output;
}
}  // namespace

NarrativeSounds* NarrativeSounds::Current() {
    if (Installed()) return Installed();
    return TheAudio::Get();
}

void NarrativeSounds::Install(NarrativeSounds* output) { Installed() = output; }

}  // namespace Talemoot

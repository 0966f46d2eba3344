#pragma once

namespace platform {

// Makes sound clips readable from content files: a field holding an AudioClip names a WAV file by
// its content path ("audio/tillora/chop.wav"), and
// AudioSource is placed by scene files under its class name. Safe to call more than once.
void RegisterAudioContent();

}  // namespace platform

#pragma once
#include "platform/core/Component.h"

namespace platform {

// The ear of the scene (usually on the camera's object) and the master volume and pause of all
// sound, which are process-wide as the sound device is.
class AudioListener : public Component {
public:
    static float volume() { return volume_; }
    // Clamped to 0..1.
    static void SetVolume(float volume);
    static bool pause() { return paused_; }
    // While paused, no source moves on (their clocks stop) and none is heard.
    static void SetPause(bool paused);

private:
    static inline float volume_ = 1.0f;
    static inline bool paused_ = false;
};

}  // namespace platform

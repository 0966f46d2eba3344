#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/backend/SoundMixer.h"

namespace platform {

class World;

// The sound device: an SDL audio stream fed by a SoundMixer from the world's audio sources.
class SoundOutput {
public:
    // Null with the reason in `error` when no sound device can be opened (the sound library's
    // own messages are kept off stderr); the game then runs silently, as it does headless.
    static std::unique_ptr<SoundOutput> Open(std::string* error = nullptr);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // Hands the mixer the voices of the world's sources as the frame left them (nothing while
    // the listener is paused).
    void Update(World& world);
    int sampleRate() const { return mixer_->sampleRate(); }

private:
    SoundOutput() = default;
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    std::unique_ptr<SoundMixer> mixer_;
};

}  // namespace platform

#include "platform/backend/SoundOutput.h"

#include <SDL.h>
#include <dlfcn.h>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "platform/core/World.h"

namespace platform {

namespace {

// The ALSA library prints every failure of its configuration to stderr itself (nine lines when
// a machine has no sound card); the runner says in one line of its own that it runs silent. The
// library is looked up at run time: the build needs no ALSA headers, a machine without it loses
// nothing.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err, const char* fmt, ...);
void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

void QuietAlsa() {
    static bool done = false;
    if (done) return;
    done = true;
    // Kept open for the process's life, so the handler stays set.
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
    if (!alsa) return;
    using SetHandler = int (*)(AlsaErrorHandler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) set(&IgnoreAlsaError);
}

}  // namespace

std::unique_ptr<SoundOutput> SoundOutput::Open(std::string* error) {
    QuietAlsa();
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error) *error = std::string("no sound: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SoundOutput> output(new SoundOutput());
    SDL_AudioSpec want{};
    want.freq = 48000;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SoundOutput::Callback;
    want.userdata = output.get();
    SDL_AudioSpec have{};
    output->mixer_ = std::make_unique<SoundMixer>(want.freq);
    // No changes allowed: SDL converts to the device's own format, so the mixer's rate holds.
    SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device == 0) {
        if (error) *error = std::string("no sound device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->device_ = device;
    SDL_PauseAudioDevice(device, 0);
    return output;
}

SoundOutput::~SoundOutput() {
    if (device_) {
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SoundOutput::Callback(void* self, std::uint8_t* stream, int length) {
    auto* output = static_cast<SoundOutput*>(self);
    output->mixer_->Mix(reinterpret_cast<float*>(stream), length / static_cast<int>(2 * sizeof(float)));
}

void SoundOutput::Update(World& world) {
    std::vector<SoundMixer::Target> targets;
    if (!AudioListener::pause()) {
        for (AudioSource* source : AudioSource::all()) {
            if (source->destroyed() || &source->world() != &world || !source->isActiveAndEnabled()) continue;
            for (const AudioSource::Voice& v : source->Voices()) {
                if (!v.clip || !v.clip->hasSamples() || v.volume <= 0) continue;
                targets.push_back({source, v.clip, v.position, v.volume, source->pitch(), v.loop});
            }
        }
    }
    SDL_LockAudioDevice(device_);
    mixer_->Sync(targets);
    SDL_UnlockAudioDevice(device_);
}

}  // namespace platform

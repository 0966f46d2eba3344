/*
 * Builds clips from a bare length, from samples or from a WAV file. The sample and file routes
 * meet in the second Create, which derives the length from the frame count, so the two agree;
 * LoadWav adds the path afterwards.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/audio/WavReader.h"
#include "platform/log/Log.h"
#include "platform/storage/Files.h"

namespace platform {

AudioClip::AudioClip(std::string name_, float lengthSeconds, int frequency, int channels)
    : name(std::move(name_)), length_(std::max(0.0f, lengthSeconds)), frequency_(std::max(1, frequency)),
      channels_(std::max(1, channels)) {}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, float lengthSeconds) {
    return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency) {
    // Both are raised to at least 1 before they serve as divisors below.
    channels = std::max(1, channels);
    frequency = std::max(1, frequency);
    // With 2 channels, 7 samples are cut to 6, which is 3 frames.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));  // whole frames only
    float length = static_cast<float>(samples.size() / static_cast<size_t>(channels)) / static_cast<float>(frequency);
    auto clip = std::make_shared<AudioClip>(std::move(name), length, frequency, channels);
    clip->data_ = std::move(samples);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    auto bytes = Files::ReadBytes(path);
    if (!bytes) {
        Log::Error("Sound file " + path + " cannot be read: " + bytes.Error());
        return nullptr;
    }
    std::string error;
    auto wav = WavReader::Parse(bytes.Value(), &error);
    if (!wav) {
        Log::Error("Sound file " + path + " is not usable: " + error);
        return nullptr;
    }
    // The samples are moved out of the parsed result, not copied.
    auto clip = Create(std::filesystem::path(path).stem().string(), std::move(wav->samples), wav->channels,
                       wav->sampleRate);
    clip->path_ = path;
    return clip;
}

int AudioClip::samples() const {
    if (hasSamples()) return static_cast<int>(data_.size() / static_cast<size_t>(channels_));
    // A silent clip of 0.5 seconds at 44100 Hz reports 22050 frames.
    return static_cast<int>(std::lround(static_cast<double>(length_) * frequency_));
}

}  // namespace platform

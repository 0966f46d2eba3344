#pragma once
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A sound: its length, and its samples when it was loaded from a file. A clip made from a length
// alone is silent, which is all that headless play needs. Shared by std::shared_ptr.
class AudioClip {
public:
    std::string name;

    AudioClip() = default;
    // Negative lengths are taken as 0.
    AudioClip(std::string name, float lengthSeconds, int frequency = 44100, int channels = 1);

    static std::shared_ptr<AudioClip> Create(std::string name, float lengthSeconds);
    // Interleaved samples; the length follows from the count, channels and frequency.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<float> samples, int channels,
                                             int frequency);
    // A WAV file; null (and an error logged) when it cannot be read. The name is the file's stem.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Frames (samples per channel), counted from the length for a silent clip.
    int samples() const;
    bool hasSamples() const { return !data_.empty(); }
    const std::vector<float>& data() const { return data_; }  // interleaved, -1..1
    const std::string& path() const { return path_; }

private:
    float length_ = 0.0f;
    int frequency_ = 44100;
    int channels_ = 1;
    std::vector<float> data_;
    std::string path_;
};

}  // namespace platform

#pragma once
// A sound: mono or interleaved PCM samples in -1..1 at a sample rate, with a name.

#include <string>
#include <vector>

namespace aq {

class AudioClip {
  public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, int channels, std::vector<float> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          samples_(std::move(samples)) {}

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    int channels() const { return channels_; }
    const std::vector<float>& samples() const { return samples_; }
    // Seconds of sound (0 for an empty or malformed clip).
    float length() const;

  private:
    std::string name_;
    int sampleRate_ = 44100;
    int channels_ = 1;
    std::vector<float> samples_;
};

}  // namespace aq

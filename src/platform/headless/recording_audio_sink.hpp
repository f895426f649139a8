#pragma once
// Keeps every sound request; for tests ("the completion sound played once").

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_sink.hpp"

namespace aq {

class RecordingAudioSink : public AudioSink {
  public:
    struct Played {
        uint64_t voice = 0;
        std::string clip{};
        float volume = 1.0f;
        bool loop = false;
    };

    void Play(uint64_t voice, std::shared_ptr<const AudioClip> clip, float volume,
              bool loop) override;
    void Stop(uint64_t voice) override;
    void SetVolume(uint64_t voice, float volume) override;

    const std::vector<Played>& played() const { return played_; }
    std::size_t CountOf(std::string_view clipName) const;
    // The clip a voice is sounding now (its last Play, unless stopped since), or "".
    std::string Current(uint64_t voice) const;
    void Clear();

  private:
    std::vector<Played> played_;
    std::vector<uint64_t> stopped_;
};

}  // namespace aq
